// The dialogs of other subsystems that the application's commands open. Each subsystem installs
// its own at start-up; a command whose dialog is not installed is disabled.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class CCommandRouter;
class CFernixDoc;
class CMaterialObj;
class CTexture;
class CTexturesLibsContainer;
class QObject;
class QWidget;
struct CRuntimeClass;

struct TAppDialogHooks
{
    std::function<bool(CFernixDoc* doc, QWidget* parent)> preferences;       // 32769; true on OK
    std::function<void(QWidget* parent)> editMaterials;                      // 32882
    std::function<void(CFernixDoc& doc, QWidget* parent)> findObject;        // 32881
    std::function<void(QWidget* parent)> dataCentreLibrary;                  // 33041
    std::function<void(QWidget* parent)> packagesLibrary;                    // 33021
    std::function<void(CFernixDoc& doc, QWidget* parent)> pcbComponentsLibrary; // 32883
    // 32937: the textures chosen, in the dialog's order (none on Cancel).
    std::function<std::vector<CTexture*>(CTexturesLibsContainer& textures, QWidget* parent)> texturesManager;
    std::function<bool(QWidget* parent)> selectServers;                      // 32952; true on OK
    // 32939: the modeless study window made for the document, or null; the router carries the
    // application's commands the window offers.
    std::function<QObject*(CFernixDoc& doc, CCommandRouter& router)> optimisationCentre;
    std::function<void(CFernixDoc& doc)> parametrization;                    // 33020
    // 32770: the Batch Queue dialog, its application buttons through the router.
    std::function<void(CCommandRouter& router)> batchQueue;
    // The Select Material dialog, started at the last chosen names, which it updates on OK.
    std::function<const CMaterialObj*(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                      const CRuntimeClass* const* allowedClasses, const CMaterialObj* probeSolid,
                                      const CMaterialObj* probeSurface, uint32_t compareMask, QString& lastSolid,
                                      QString& lastSurface)>
        selectMaterial;
};
