// CStlImportWnd, the geometry import window: a top-level window in which the user collects solids
// from STL files (or STEP files through the conversion library), previews them, chooses per solid
// what it becomes and imports them into the model under one assembly group.
#pragma once

#include "views/FrameParts.h"

#include <QtWidgets/QWidget>

class CFernixDoc;

class CStlImportWnd : public QWidget, public IStlImportWindow
{
public:
    static constexpr uint32_t kTemplateId = 377;

    explicit CStlImportWnd(QWidget* parent = nullptr);
    ~CStlImportWnd() override;

    // IStlImportWindow
    QWidget* GetWidget() override { return this; }
    void SetDataSet(CObject* dataSet) override;
    void SetMode(int mode) override;
    int GetMode() const override;

    CFernixDoc* GetDocument() const { return m_doc; }

private:
    CFernixDoc* m_doc = nullptr;
};
