// The registrations and the application object of the model-only program: a core application,
// as a program without windows has.
#include <QtCore/QCoreApplication>

#include <memory>

// These are declared here by hand, so each must match its library's definition exactly or the
// program does not link.
void RegisterPlatformClasses();
void RegisterFoundationClasses();
void RegisterModelClasses();
void RegisterDocumentClasses();
void RegisterGridClasses();
void RegisterSolverClasses();
void RegisterDatacentreClasses();
void RegisterBoardsClasses();
void RegisterParametricClasses();
void RegisterPackagesClasses();
void RegisterChecksClasses();
void RegisterStudiesClasses();
void InstallStudiesServices();

// Registration is by plain calls, from the platform up to the studies, whose services are
// installed last, after every class is registered.
void FxRegisterTestClasses()
{
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterSolverClasses();
    RegisterDatacentreClasses();
    RegisterBoardsClasses();
    RegisterParametricClasses();
    RegisterPackagesClasses();
    RegisterChecksClasses();
    RegisterStudiesClasses();
    InstallStudiesServices();
}

// QCoreApplication keeps a reference to argc, so it is taken by reference here, and argc and argv
// must outlive the returned object.
std::unique_ptr<QCoreApplication> FxCreateTestApplication(int& argc, char** argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}
