#pragma once

class Quiz;

// What an import needs of the new document window it fills. The document window implements
// it; the engine never owns it.
class ImportWindow
{
public:
    virtual ~ImportWindow() = default;
    virtual Quiz& GetQuiz() = 0;
    // Shows the current question, the question list and the navigator's buttons anew.
    virtual void UpdateDataViews() = 0;
    // Marks the document changed and in use.
    virtual void SetDirtyFlag() = 0;
    // Closes the window, which the import made and then left as it was made.
    virtual void Discard() = 0;
};
