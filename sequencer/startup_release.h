// Releases what the previous start-up loading allocated (file buffers are
// released as soon as they are uploaded): the archive handle, the pixel
// buffers of every texture, the models' keyframes and the cloud list. The start-up
// loading calls it first, so re-creating the window again and again does not
// grow the process. GL objects are not touched: they die with their context.
#pragma once

void ReleaseStartupResources();
