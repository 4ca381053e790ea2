#pragma once

#include "html/htmlattributes.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>

class HTMLItemHolder;
class HTMLLinkTarget;
class PITableCell;
class HTMLItem;
class PageItemRect;
class PageItemTable;
class PageItemText;

// Reads the application's HTML subset once, left to right, and hands a flat list of page
// items to a holder. It keeps a current text style (not a stack), the link in force and
// the table being filled. Any input gives a list of items; nothing is reported.
// Positions are 1-based character positions.
class HTMLParser
{
public:
    // baseFolder: where picture sources are resolved; empty for none.
    explicit HTMLParser(const QString& baseFolder);
    virtual ~HTMLParser();

    // Text size 12 for what follows (a document parser starts at 0, the default size).
    void PrepareToParse();
    // Parses source into holder; a parser serves one call.
    void ParseHTML(const QString& source, HTMLItemHolder& holder);
    QString GetParentFolder() const { return mParentFolder; }

    // 1-based position of the first character at or after start that is in set; 0 if none.
    static int FindCharInSet(int start, const QString& text, const QString& set);
    // Fills attributes with the tag's name (under "<>") and its attributes.
    static void ParseTag(const QString& tagText, HTMLAttributes& attributes);
    // "&lt;", "&gt;" and "&amp;" decoded once, in that order, ignoring case.
    static QString HTMLDecode(const QString& text);
    // An attribute value with its entities decoded in one pass: "&amp;", "&lt;", "&gt;",
    // "&quot;", "&apos;" (ignoring case) and numeric references ("&#39;", "&#x27;").
    // Anything else that starts with "&" stays as written.
    static QString DecodeAttributeValue(const QString& value);
    static QString GetStringOfBlanks(int count);

    // Added to the source positions text runs record (a cell's parser: the cell tag's).
    int mSrcOffset = 0;

    // Bounds on what the markup may ask for.
    static constexpr int kMaxFontSize = 500;
    static constexpr int kMaxBoxSize = 10000;
    static constexpr int kMaxBlanks = 10000;
    // Cells inside cells beyond this depth are laid out as text.
    static constexpr int kMaxCellNesting = 8;

protected:
    // Raised for each "custom" tag; an invalid result means no handler.
    virtual QVariant CustomItem(const HTMLAttributes& attributes, const QString& enclosedText);

    void HandleText(const QString& text);
    void HandleTag(const QString& tagText);
    // The text between the start tag at mCurPos and its end tag; moves mCurPos after the
    // start tag. hasEndTag tells whether an end tag is to be skipped after it.
    QString FindEnclosedText(bool& hasEndTag);
    void HandleTagIMG(const HTMLAttributes& attributes);
    void HandleTagCell(const HTMLAttributes& attributes, bool isHeader);
    void AddImplicitPageBreak();
    void HandleTagCustom(const HTMLAttributes& attributes, const QString& enclosedText);
    void HandleTagFont(const HTMLAttributes& attributes);
    void HandleTagInput(const HTMLAttributes& attributes);
    void AddExplicitPageBreak();
    void HandleTagTextArea(const HTMLAttributes& attributes);
    void AddBlanks(int count);
    // A text run in the current style; source is the raw text it was made from.
    std::unique_ptr<PageItemText> MakeRun(const QString& shown, const QString& source) const;
    // Hands the item to the holder, with a waiting blank before it when it goes on a line.
    void AddItem(std::unique_ptr<HTMLItem> item);

    int mFontSize = 0;
    bool mBold = false;
    bool mItalic = false;
    HTMLItemHolder* mCurHolder = nullptr;
    PITableCell* mCurCell = nullptr;
    int mCurPos = 0;
    QString mSource;
    PageItemTable* mTable = nullptr;
    int mTableRow = 0;
    int mTableCol = 0;
    std::shared_ptr<HTMLLinkTarget> mCurTarget;
    QString mParentFolder;
    QString mFontFace;
    QColor mFontColor = Qt::black;
    bool mUnderline = false;
    // How many cells enclose the text this parser reads.
    int mCellDepth = 0;
    // The blank that white space between two tags makes, once more of its line follows.
    std::unique_ptr<PageItemText> mPendingBlank;

private:
    void ApplyBoxAttributes(PageItemRect& box, const HTMLAttributes& attributes);
};
