#pragma once

#include <QString>

// The link shared by every page item made inside one "a" element.
class HTMLLinkTarget
{
public:
    QString URL;
};
