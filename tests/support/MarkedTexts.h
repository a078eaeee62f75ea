#pragma once
#include "framework/system/LocalizedText.h"

#include <gtest/gtest.h>

// A test environment in which every text of the text table answers "[key] " and its English
// wording, set before any text is fetched, so a test can tell which texts came from the table.
class MarkedTexts : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetLocalizedTextLookup([](const QString& key, const QString& text) { return "[" + key + "] " + text; });
    }
};
