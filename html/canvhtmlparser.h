#pragma once

#include "html/htmlparser.h"

class HTMLCanvas;

// The parser an HTML view uses: its custom tags are answered by the view.
class CanvHTMLParser final : public HTMLParser
{
public:
    CanvHTMLParser(const QString& baseFolder, HTMLCanvas& canvas);

protected:
    QVariant CustomItem(const HTMLAttributes& attributes, const QString& enclosedText) override;

private:
    HTMLCanvas& mOwner;
};
