// A small stage for layout tests: a playback on fake services, a text file in a scratch
// folder, and a display of 80 x 64 pixels where every byte is 8 pixels wide and every line
// 16 rows tall: ten bytes to a line, four lines to a page.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/native/FakeServices.h"
#include "tests/native/TempDir.h"

namespace qel {

using Lines = std::vector<std::string>;

class LayoutStage {
public:
    explicit LayoutStage(FakeServices& fake) : services(fake), plugin(settings, layers, fake) {
        plugin.SetGeometry(80, 64);
    }
    LayoutStage() : LayoutStage(ownServices) {}
    LayoutStage(const LayoutStage&) = delete;
    LayoutStage& operator=(const LayoutStage&) = delete;

    void useText(const std::string& bytes) {
        path = dir.write("text.txt", bytes);
        ASSERT_EQ(1, setParamValue(settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str()));
    }
    void start(const std::string& bytes) {
        useText(bytes);
        ASSERT_TRUE(plugin.TExtDataProcess(1));
    }
    bool page() { return plugin.TExtDataProcess(0); }
    void setWidth(int32_t width) { plugin.SetGeometry(width, plugin.displayHeight()); }
    void setHeight(int32_t height) { plugin.SetGeometry(plugin.displayWidth(), height); }

    // Texts of the page's entries, empty lines included.
    Lines texts() const {
        Lines out;
        for (int i = 0; i < plugin.cursor.lineCount; ++i) out.push_back(plugin.cursor.lineTable[i].text);
        return out;
    }
    std::vector<int32_t> rows() const {
        std::vector<int32_t> out;
        for (int i = 0; i < plugin.cursor.lineCount; ++i) out.push_back(plugin.cursor.lineTable[i].y);
        return out;
    }

private:
    FakeServices ownServices;

public:
    FakeServices& services;
    Settings settings;
    Layers layers;
    Playback plugin;
    TempDir dir;
    std::string path;
};

}  // namespace qel
