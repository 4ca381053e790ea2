#pragma once

#include "docwindow/editorpaneinterface.h"
#include "model/modeltypes.h"

class QLabel;
class QPlainTextEdit;

// A plain editor pane: it keeps the kind of the page it shows and shows the current
// question's text read-only. It serves until the question editors replace it.
class EditorPaneStandIn : public EditorPaneInterface
{
    Q_OBJECT

public:
    explicit EditorPaneStandIn(QWidget* parent = nullptr);

    Globals::AnswerType GetCurrentAnswerType() const override { return mAnswerType; }
    void SwitchToPanel(Globals::AnswerType type) override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    void ShowHideExplanations(bool show) override { mExplanationsShown = show; }
    void ResetFocus() override;
    int EditorPanelLeft() const override { return 20; }
    UberEditField* GetFieldWithMinorIndex(int) override { return nullptr; }
    UberEditListener* GetFontStrip() override { return nullptr; }
    void Event_Open() override {}
    void Event_Close() override {}

    bool ExplanationsShown() const { return mExplanationsShown; }
    QString ShownText() const;

private:
    Globals::AnswerType mAnswerType = Globals::AnswerType::Multiple;
    bool mExplanationsShown = false;
    QLabel* mKindLabel;
    QPlainTextEdit* mText;
};
