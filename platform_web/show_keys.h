// The keys and buttons the web show reads: Play starts it, F1 and the page's fullscreen
// button toggle the browser's fullscreen (on the page's stage, so the canvas
// keeps its black bars), Escape asks the show to end. Fullscreen can only be
// asked for inside the key or click handler itself (browsers require a
// gesture), so the toggle happens there rather than in the frame loop.
#pragma once

namespace platform {

// Calls play once, when the page's Play button is clicked (inside the click,
// which counts as the gesture a browser wants before it plays sound).
void WaitForPlayButton(void (*play)());

// Starts listening; call once when the show starts playing.
void ListenForShowKeys();

// Whether Escape was pressed since the show started.
bool EndRequested();

}  // namespace platform
