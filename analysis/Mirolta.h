#pragma once

// The analysis library: everything a front end needs in one include.
#include "analysis/AudioFileInfo.h"
#include "analysis/DateTime.h"
#include "analysis/ErrnoMessage.h"
#include "analysis/FileAnalysis.h"
#include "analysis/FileFacts.h"
#include "analysis/FormatSettings.h"
#include "analysis/FrameHeader.h"
#include "analysis/MPEGAudio.h"
#include "analysis/Outcome.h"
#include "analysis/ShortString.h"
#include "analysis/TagBlock.h"
#include "analysis/TagWriter.h"

// Text functions, name rules and the template macros.
#include "analysis/LocaleFormats.h"
#include "analysis/MacroCatalogue.h"
#include "analysis/MacroEngine.h"
#include "analysis/NameGuessing.h"
#include "analysis/TextFunctions.h"
#include "analysis/Utf8Text.h"
