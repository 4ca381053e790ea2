#pragma once

// The system spelling check attached to a document window: told of every change of the
// window's texts while it waits on the spelling panel, so that it looks at the text again.
class SpellingTextWatcher
{
public:
    virtual void TextChanged() = 0;

protected:
    ~SpellingTextWatcher() = default;
};
