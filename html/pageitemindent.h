#pragma once

#include "html/htmlitem.h"

// Raises (1) or lowers (-1) the indentation level of the following lines by one step.
class PageItemIndent final : public HTMLItem
{
public:
    explicit PageItemIndent(int indentType) : mIndentType(indentType) {}

    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    int LineHeight() override { return 0; }

    // "ul" or "/ul".
    static QString GetTagText(bool closing);
    // "<ul>" or "</ul>".
    static QString GetTag(bool closing);
    static QString WrapWithTag(const QString& s);

private:
    int mIndentType = 0;
};
