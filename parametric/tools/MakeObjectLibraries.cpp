// fx_make_object_libraries <folder>: writes the object libraries that ship beside the program,
// each holding its class's defaults under the name of its insert command: "Blowers.hdb" (the
// blower), "Fans.hdb" (the axial fan) and "Heatsinks.hdb" (the plate-fin heat sink).
#include "document/DocumentClasses.h"
#include "document/ObjLib.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/tree/ContainerObj.h"
#include "parametric/BlowerObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <cstdio>
#include <functional>

namespace {

// Takes a bare new object, gives it defaults and a name, and saves it as the one child added to a
// fresh library. A failed save is reported on stderr and returned as false.
bool WriteLibrary(const QString& path, CParametricObj* object, const QString& name)
{
    // This reference keeps the object alive while it is set up and handed to the library's root.
    fx::RefPtr<CParametricObj> held(object);
    held->ResetToDefaults(nullptr);
    held->SetName(name);
    CObjLib library;
    library.NewLibrary();
    library.GetRoot()->AddChild(held);
    if (!library.Save(path)) {
        std::fprintf(stderr, "fx_make_object_libraries: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the arguments are counted, because Qt removes the options it recognises itself
    // from argc and argv.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fx_make_object_libraries <folder>\n");
        return 2;
    }
    // The class registrations come before the first object is made or saved.
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    auto* plate = new CHeatSinkPinsObj;
    plate->SetFinType(CHeatSinkPinsLayout::kPlateFins);
    // The && chain stops at the first library that cannot be written: later ones are not
    // attempted, and those already saved stay in the folder.
    const bool written = WriteLibrary(folder.filePath(QStringLiteral("Blowers.hdb")), new CBlowerObj,
                                      QStringLiteral("Blower Fan")) &&
                         WriteLibrary(folder.filePath(QStringLiteral("Fans.hdb")), new CFanHubShroudObj,
                                      QStringLiteral("Axial Fan")) &&
                         WriteLibrary(folder.filePath(QStringLiteral("Heatsinks.hdb")), plate,
                                      QStringLiteral("Plate Fin Heat Sink"));
    // Exit code 0 means all three libraries were written and 1 a failed write; 2 above is wrong
    // usage.
    return written ? 0 : 1;
}
