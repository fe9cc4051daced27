#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "hostapp/panel/platform/HostSettings.h"

namespace hostapp::panel {
namespace {

class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = QDir::tempPath() + "/trvxnml-settings-" + QString::number(::getpid());
    QDir(dir_).removeRecursively();
  }
  void TearDown() override { QDir(dir_).removeRecursively(); }
  QString dir_;
};

TEST_F(HostSettingsTest, IntegersSurviveARestartPerModule) {
  const QString path = dir_ + "/sub/settings.ini";
  {
    HostSettings s(path);
    EXPECT_EQ(s.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), std::nullopt);
    EXPECT_TRUE(s.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left", -40));
    EXPECT_TRUE(s.WriteInteger("Other", "Interfaces/TRVXnml/Geometry/Left", 7));
  }
  HostSettings again(path);
  EXPECT_EQ(again.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), -40);
  EXPECT_EQ(again.ReadInteger("Other", "Interfaces/TRVXnml/Geometry/Left"), 7);
  EXPECT_EQ(again.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), std::nullopt);
}

TEST_F(HostSettingsTest, AWriteThatCannotReachTheFileFails) {
  ASSERT_TRUE(QDir().mkpath(dir_));
  QFile blocker(dir_ + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  HostSettings s(dir_ + "/file/settings.ini");  // its folder is a regular file
  EXPECT_FALSE(s.WriteInteger("TRVXnml", "k", 1));
}

TEST(HostSettings, DefaultFileIsUnderTheUsersConfiguration) {
  EXPECT_TRUE(HostSettings::DefaultPath().endsWith("/trvxnml/settings.ini"));
}

}  // namespace
}  // namespace hostapp::panel
