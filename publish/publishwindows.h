#pragma once

// Makes the document window's File > Make Quiz... open MakeQuizDialog and the shell's
// File > Decrypt Email... open an EmailDecrypt window.
void RegisterPublishWindows();
