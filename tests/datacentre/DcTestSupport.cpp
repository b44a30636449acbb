/*
 * Gives tests the interior group of the project's document, or null without a package.
 */
#include "DcTestSupport.h"

#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

namespace fxtest {

CGroupObj* CActiveProject::Interior() const
{
    return doc.GetPackage() ? doc.GetPackage()->GetInterior() : nullptr;
}

} // namespace fxtest
