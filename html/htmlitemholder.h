#pragma once

#include <memory>

class HTMLItem;

// What the parser fills: the document of an HTML view or the content of a table cell.
class HTMLItemHolder
{
public:
    virtual ~HTMLItemHolder() = default;

    // Appends the item; the holder owns it from now on.
    virtual void AddPageItem(std::unique_ptr<HTMLItem> item) = 0;
    // The item appended last, or nullptr.
    virtual HTMLItem* GetLastPageItem() = 0;
    // The parser's 1-based position in the source and the source's length.
    virtual void RecordHTMLParsingProgress(int position, int length) = 0;
};
