// The preview of a texture's picture: a dialog whose client area is exactly the picture, centred
// where the dialog stood.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtGui/QPixmap>

class CBitmapPreviewDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 319;
    static constexpr int kPicture = 10889;

    explicit CBitmapPreviewDlg(QWidget* parent = nullptr);
    // The picture to show (the dialog keeps its own copy).
    void SetBitmap(const QPixmap& picture) { m_picture = picture; }

    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QPixmap m_picture;
};
