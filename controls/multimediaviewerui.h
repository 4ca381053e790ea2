#pragma once

// What the controls and the document window call in the media viewer that App() makes
// (App::GetMultiMediaViewer). The viewer implements it; a viewer that does not (the shell's
// stand-in) is shown but not refreshed.
class MultimediaViewerUI
{
public:
    virtual ~MultimediaViewerUI() = default;

    // Previews the media of the front document window's current question after the viewer's
    // short load delay; a new request restarts the delay.
    virtual void UpdateUI() = 0;
    // True while the viewer keeps itself hidden because it was deactivated; a window that
    // refreshes it shows it again.
    virtual bool DeactivateHack() const = 0;
};
