// Pictures, cursors and the application object need a GUI application; one is made for the whole test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {
class GuiApplication : public ::testing::Environment {
public:
    void SetUp() override { m_Application = std::make_unique<QApplication>(m_Argc, m_Argv); }
    void TearDown() override { m_Application.reset(); }

private:
    int m_Argc = 1;
    char m_Name[16] = "images_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    std::unique_ptr<QApplication> m_Application;
};

[[maybe_unused]] ::testing::Environment* const g_GuiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);
}
