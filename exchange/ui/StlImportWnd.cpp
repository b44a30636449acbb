#include "exchange/ui/StlImportWnd.h"

#include "document/FernixDoc.h"

namespace {

// The mode is the process's: a window made later opens in the mode the last one had.
int g_mode = IStlImportWindow::kModeStl;

} // namespace

CStlImportWnd::CStlImportWnd(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QString::number(kTemplateId));
    setMinimumSize(500, 400);
    SetMode(g_mode);
}

CStlImportWnd::~CStlImportWnd() = default;

void CStlImportWnd::SetDataSet(CObject* dataSet)
{
    m_doc = dynamic_cast<CFernixDoc*>(dataSet);
}

void CStlImportWnd::SetMode(int mode)
{
    g_mode = mode == kModeStep ? kModeStep : kModeStl;
    setWindowTitle(g_mode == kModeStep ? QStringLiteral("Import STEP Files") : QStringLiteral("Import STL Files"));
}

int CStlImportWnd::GetMode() const
{
    return g_mode;
}
