#pragma once

namespace quillon {

// Web pages are drawn with OpenGL, sharing one context with the windows that show them. Making
// that context loads the OpenGL driver (tens of milliseconds), which Qt and the web engine would
// otherwise do while the application object is built, before the first window can show.

// Before the application object exists: puts an empty stand-in in the shared context's place,
// so that building the application does not make one.
void deferSharedContext();

// Makes the stand-in a real context, once; done before the first web view is built. Without a
// stand-in (the application made its own context) it does nothing.
void makeSharedContext();

}  // namespace quillon
