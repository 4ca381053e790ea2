#pragma once

// Makes the shell build the media viewer and the file browser of this folder in place of its
// stand-ins.
void RegisterMediaWindows();
