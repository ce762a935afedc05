#pragma once

// Lets a console tool draw with the report's fonts (PDF export) without a
// window or a display. Call before the QGuiApplication is made. One file per
// platform: the offscreen platform on Linux; on Windows Qt's own platform,
// which draws without windows and, unlike offscreen there, has the
// system's fonts.
void PrepareHeadlessGui();
