// The Tip of the Day: one line of "TipOfTheDay.txt" beside the program at a time, with the
// "show at start-up" option and the index of the next tip kept in the settings record.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class CAppProfile;

// The painting window of a tip: a band with the icon, the title and the tip's text.
class CTipWnd : public QWidget
{
public:
    struct TLayout
    {
        QRect band, title, text;
        QPoint separatorFrom, separatorTo, icon;
    };

    explicit CTipWnd(QWidget* parent = nullptr);
    void SetTip(const QString& tip);
    const QString& GetTip() const { return m_tip; }
    // The fixed layout of a client rectangle.
    static TLayout ComputeLayout(const QRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tip;
    QString m_title;
};

class CTipDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 264;
    static constexpr int kTipWindow = 10659;
    static constexpr int kShowAtStartup = 10658;
    static constexpr int kNextTip = 10657;

    explicit CTipDlg(CAppProfile& settings, QWidget* parent = nullptr);

    // The lines of the tip file (an empty line is a tip too); 0 when it cannot be read.
    int ReadTips();
    // Without tips nothing shows and the answer is 0.
    int DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

    int GetShownIndex() const { return m_index; }
    const QStringList& GetTips() const { return m_tips; }
    QString GetFileName() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnNextTip();
    void Close();

    CAppProfile& m_settings;
    CTipWnd* m_tipWnd = nullptr;
    int m_showAtStartup = 0;
    QStringList m_tips;
    int m_index = 0;
};

// Whether the tip file beside the program holds a tip (the Tip of the Day command's state).
bool HasTipsToShow();
