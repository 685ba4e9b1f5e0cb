#pragma once

#include "editor/tagpair/TagAgreement.h"

// The ASCII form the comparison of the two tags asks for (TAsciiForm), by
// the batch's ASCII rules (editor/batch/AsciiText.h): one set of ICU's
// rules, built the first time a text needs them, shared under a lock by
// every thread the returned function is called on. A text stays as it is
// when ICU cannot build the rules.
TAsciiForm SharedAsciiForm();
