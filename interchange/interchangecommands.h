#pragma once

struct AppParts;
struct DocWindowParts;

// Makes the document window's File > Export > Blackboard, GIFT and iQuiz run the exports.
void AddExportCommands(DocWindowParts& parts);
// Makes the shell's File > Import > Blackboard and iQuiz run the imports into new document
// windows (iQuiz through its window when the iQuiz folder exists).
void AddImportCommands(AppParts& parts);
