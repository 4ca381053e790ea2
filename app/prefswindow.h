#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

// The floating "Preferences" window. Every control writes its preference at once; closing
// the window hides it until the application quits.
class PrefsWindow : public QWidget
{
    Q_OBJECT

public:
    PrefsWindow();

    QTabWidget* TabPanel1() const { return mTabPanel; }
    QComboBox* AppQSAutoPop() const { return mAppQSAutoPop; }
    QPushButton* EditNQSButton() const { return mEditNQSButton; }
    QCheckBox* ShowMakeQuizHelp() const { return mShowMakeQuizHelp; }
    QCheckBox* ThwartBrowserCachingBox() const { return mThwartBrowserCachingBox; }
    QComboBox* DataFileExtensionPop() const { return mDataFileExtensionPop; }

    void AppQSAutoPop_Change();
    void EditNQSButton_Action();
    void ShowMakeQuizHelp_Action();
    void ThwartBrowserCachingBox_Action();
    void DataFileExtensionPop_Change();
    // Hides instead of closing unless the application is quitting; true cancels the close.
    bool Event_CancelClose(bool appQuitting);
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* mTabPanel = nullptr;
    QComboBox* mAppQSAutoPop = nullptr;
    QPushButton* mEditNQSButton = nullptr;
    QCheckBox* mShowMakeQuizHelp = nullptr;
    QCheckBox* mThwartBrowserCachingBox = nullptr;
    QComboBox* mDataFileExtensionPop = nullptr;
};

// The preferences window, made (and shown) on the first call.
class PrefsWindow* PrefsWindow();
