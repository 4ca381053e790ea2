#pragma once
#include <QWidget>
class Splash : public QWidget
{
public:
    void ShowSplash() {}
    void ShowAbout() {}
};
class Splash* Splash();
