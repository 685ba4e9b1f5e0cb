#pragma once

// The analysis library: everything a front end needs in one include.
#include "AudioFileInfo.h"
#include "DateTime.h"
#include "ErrnoMessage.h"
#include "FileFacts.h"
#include "FormatSettings.h"
#include "FrameHeader.h"
#include "MPEGAudio.h"
#include "Outcome.h"
#include "ShortString.h"
#include "TagBlock.h"
#include "TagWriter.h"

// Text functions, name rules and the template macros.
#include "LocaleFormats.h"
#include "MacroCatalogue.h"
#include "MacroEngine.h"
#include "NameGuessing.h"
#include "TextFunctions.h"
#include "Utf8Text.h"
