#pragma once

#include <QWidget>

class WindowFontContainer;

// The floating "Fonts" window: one pane, WindowFontContainer, filling it. The application
// holds at most one (App().GetFontWindow); its close box only hides it, and it closes for good
// only while the application quits.
class FontWindow : public QWidget
{
    Q_OBJECT

public:
    FontWindow();

    WindowFontContainer* FontPane() const { return mPane; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowFontContainer* mPane = nullptr;
};
