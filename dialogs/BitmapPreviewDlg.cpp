/*
 * Fits a dialog around a picture by fixing both the label and the window to the picture's size.
 */
#include "dialogs/BitmapPreviewDlg.h"

#include "foundation/ui/DlgBuilder.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

CBitmapPreviewDlg::CBitmapPreviewDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Preview"));
}

void CBitmapPreviewDlg::BuildTemplate(CDlgBuilder& b)
{
    b.Picture(kPicture, QPixmap());
}

bool CBitmapPreviewDlg::OnInitDialog()
{
    // Without a picture the dialog opens at its ordinary size.
    if (m_picture.isNull())
        return true;
    auto* picture = GetDlgItemAs<QLabel>(kPicture);
    picture->setPixmap(m_picture);
    picture->setFixedSize(m_picture.size());
    if (layout())
        layout()->setContentsMargins(0, 0, 0, 0);
    // The client area becomes the picture's size; the centre stays where it was.
    const QPoint centre = geometry().center();
    // Resizing keeps the top left corner rather than the centre, which is why the centre was taken
    // first and the rectangle is moved back onto it.
    setFixedSize(m_picture.size());
    QRect placed(QPoint(), m_picture.size());
    placed.moveCenter(centre);
    setGeometry(placed);
    return true;
}
