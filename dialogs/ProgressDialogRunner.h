// The progress runner of the user interface: IProgressRunner over CUPDialog, owned by the main
// window. RegisterUiClasses installs it.
#pragma once

#include "model/services/ProgressServices.h"

class CProgressDialogRunner final : public IProgressRunner
{
public:
    int Run(const QString& caption, bool cancelAllowed, const Worker& worker) override;
};
