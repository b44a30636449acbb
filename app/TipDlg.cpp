/*
 * Shows one line of a text file at a time in a modal dialog and remembers where to go on. The file
 * is read into a list, an index picks the line, and the tip window paints it. The index and the
 * check box come from the settings record when the dialog opens and go back there in Close, which
 * every button or key that ends the dialog through OnOK or OnCancel reaches.
 */
#include "app/TipDlg.h"

#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Prompt.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// An unreadable file and an empty one both give an empty list, which callers take as having no
// tips.
QStringList ReadTipFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList tips;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // readLine keeps the line end, so it is cut off here; the last line may lack one. A file
        // of "a", an empty line and "b" gives three tips, the second empty.
        if (line.endsWith('\n'))
            line.chop(1);
        tips.append(QString::fromUtf8(line));
    }
    return tips;
}

QString TipFilePath()
{
    return QDir(GetAppFacade().GetProgramFolder()).filePath(LoadString(IDS_TIP_FILE));
}

} // namespace

bool HasTipsToShow()
{
    // Reads the file anew on each call, so the answer follows changes to the file.
    return !ReadTipFile(TipFilePath()).isEmpty();
}

// ---- CTipWnd --------------------------------------------------------------------------------------

CTipWnd::CTipWnd(QWidget* parent) : QWidget(parent), m_title(LoadString(IDS_TIP_TITLE))
{
    setMinimumSize(340, 220);
}

void CTipWnd::SetTip(const QString& tip)
{
    m_tip = tip;
    update(); // repainted without erasing: the painting covers the whole window
}

CTipWnd::TLayout CTipWnd::ComputeLayout(const QRect& client)
{
    const int l = client.left(), t = client.top();
    const int r = client.left() + client.width(), b = client.top() + client.height();
    // The band takes a seventh of the width and the title a quarter of the height. A client of 350
    // by 240 at the origin gives w = 50 and y = 60: the title starts at x = 61, the separator runs
    // at y = 61, and the text spans 61 to 330 across and 81 to 220 down.
    const int w = l + (r - l) / 7;
    const int y = t + (b - t) / 4;
    TLayout layout;
    // Rectangles from their left, top, right and bottom edges (right and bottom outside).
    const auto edges = [](int left, int top, int right, int bottom) {
        return QRect(left, top, right - left, bottom - top);
    };
    layout.band = edges(l, t, w, b);
    layout.title = edges(w + 11, t, r, y);
    layout.separatorFrom = QPoint(w, y + 1);
    layout.separatorTo = QPoint(r, y + 1);
    layout.text = edges(w + 11, y + 21, r - 20, b - 20);
    // Half of the 32-pixel icon is taken off to centre it: in that example it lands at 9, 14,
    // within the band and beside the title.
    layout.icon = QPoint((w - l) / 2 - 16, (y - t) / 2 - 16);
    return layout;
}

void CTipWnd::paintEvent(QPaintEvent*)
{
    const TLayout layout = ComputeLayout(rect());
    const QColor workspace = palette().color(QPalette::Mid);
    // Everything is drawn into a pixmap and copied in one go, so no half-painted state shows. The
    // inner block ends the first painter before the pixmap is used as a source.
    QPixmap buffer(size());
    {
        QPainter p(&buffer);
        p.fillRect(rect(), palette().color(QPalette::Base));
        p.setPen(workspace);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawLine(layout.separatorFrom, layout.separatorTo);
        p.fillRect(layout.band, workspace);
        p.drawPixmap(layout.icon, style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        p.setPen(palette().color(QPalette::WindowText));
        QFont title(QStringLiteral("Times New Roman"));
        title.setPixelSize(20);
        title.setBold(true);
        p.setFont(title);
        p.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
        QFont text(QStringLiteral("Arial"));
        text.setPixelSize(16);
        p.setFont(text);
        p.drawText(layout.text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_tip);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

// ---- CTipDlg --------------------------------------------------------------------------------------

CTipDlg::CTipDlg(CAppProfile& settings, QWidget* parent) : CDialogBase(kTemplateId, parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    MapCommand(kNextTip, [this] { OnNextTip(); });
}

void CTipDlg::BuildTemplate(CDlgBuilder& b)
{
    // OnInitDialog writes through this pointer, so the template has to be built before it runs.
    m_tipWnd = b.Add(kTipWindow, new CTipWnd);
    b.BeginRow();
    b.CheckBox(kShowAtStartup, QStringLiteral("&Show tips at startup"));
    b.Stretch();
    b.Button(kNextTip, QStringLiteral("&Next tip"));
    b.Button(IDC_OK, QStringLiteral("Close"), EButton::kDefault);
    b.EndRow();
}

QString CTipDlg::GetFileName() const
{
    return TipFilePath();
}

int CTipDlg::ReadTips()
{
    m_tips = ReadTipFile(GetFileName());
    return static_cast<int>(m_tips.size());
}

int CTipDlg::DoModal()
{
    if (ReadTips() == 0)
        return 0; // nothing to show: the dialog never appears
    return CDialogBase::DoModal();
}

bool CTipDlg::OnInitDialog()
{
    m_showAtStartup = m_settings.misc.tipsAtStartup;
    // Read again here, so the list is filled even when OnInitDialog is reached without DoModal.
    // The check must come before the index is used, since an empty list has no valid index.
    if (ReadTips() == 0)
        return false;
    // A stored index beyond the file (which became shorter) starts again at the first tip.
    m_index = m_settings.misc.nextTip;
    if (m_index < 0 || m_index >= m_tips.size())
        m_index = 0;
    m_tipWnd->SetTip(m_tips.at(m_index));
    return CDialogBase::OnInitDialog();
}

void CTipDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kShowAtStartup, m_showAtStartup);
}

void CTipDlg::OnNextTip()
{
    // Wraps round: with three tips, index 2 is followed by 0. The list must not be empty, or index
    // 0 would be out of range.
    m_index = m_index + 1 < m_tips.size() ? m_index + 1 : 0;
    m_tipWnd->SetTip(m_tips.at(m_index));
}

void CTipDlg::Close()
{
    // Brings the check box's state into m_showAtStartup through DoDataExchange; it has to come
    // before the settings are written, or they would get the old value.
    UpdateData(true);
    m_settings.misc.tipsAtStartup = m_showAtStartup;
    // The next opening starts with the tip after this one.
    m_settings.misc.nextTip = m_index + 1 < m_tips.size() ? m_index + 1 : 0;
    // OnOK and OnCancel both end here, so the dialog's result does not tell them apart.
    EndDialog(IDOK);
}

void CTipDlg::OnOK()
{
    Close();
}

void CTipDlg::OnCancel()
{
    Close(); // Escape and the close box keep the choice too
}
