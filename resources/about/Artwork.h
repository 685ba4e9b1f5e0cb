// The About window's artwork, drawn by code so that it can be remade: the
// hand-with-pen logo, the "ID3" title and the crumpled paper texture.
// make_about_artwork writes them as the PNG files of this folder; a test checks
// that the stored files still match what these functions draw.
//
// Everything is computed with integer pixel tests and a fixed pseudo-random
// sequence, never with a toolkit's rasteriser, so the pictures come out the
// same on every machine.
#pragma once

#include <QImage>
#include <QRgb>

/// Colour that marks the transparent pixels of the logo and the title; it is
/// the colour of their bottom-left pixel.
constexpr QRgb ArtworkKeyColor = 0xFFFF00FF;

/// A hand writing with a pen, 32 by 32 pixels, 256 colours (indexed).
QImage MakeLogoArtwork();

/// The letters "ID3" in green and white, 29 by 15 pixels, with colours a
/// 16-bit (5-6-5) bitmap can hold.
QImage MakeTitleArtwork();

/// Crumpled white paper, 193 by 193 pixels, 256 colours (indexed). It tiles
/// without seams.
QImage MakePaperArtwork();
