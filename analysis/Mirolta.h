#pragma once

// The analysis library: everything a front end needs in one include.
#include "AudioFileInfo.h"
#include "DateTime.h"
#include "FileFacts.h"
#include "FormatSettings.h"
#include "FrameHeader.h"
#include "MPEGAudio.h"
#include "ShortString.h"
#include "TagBlock.h"
#include "TagWriter.h"
