#pragma once

// The product's name, as the desktop, the window titles and the About
// window show it.
inline constexpr const char ProductTitle[] = "Tarvo ID3 Tag Editor";
