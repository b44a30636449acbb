// Tarvolin: the calculator the modeller starts (Start Tarvolin), on the program's own formula
// language and the user's units table.
#include "CalculatorWindow.h"

#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "platform/PlatformClasses.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    CAppFacade facade;
    CAppFacadeScope scope(&facade);
    CCalculatorWindow window(*facade.GetUnitsTable());
    window.show();
    return application.exec();
}
