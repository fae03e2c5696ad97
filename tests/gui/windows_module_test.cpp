// The windows are a module the program loads when it opens them: the module
// must load beside the program and offer its entry point.
#include <QLibrary>

#include <gtest/gtest.h>

TEST(WindowsModule, LoadsAndOffersItsEntryPoint) {
  QLibrary module(QStringLiteral(GIRN_WINDOWS_MODULE));
  EXPECT_NE(module.resolve("girn_abrir_janelas"), nullptr) << module.errorString().toStdString();
}
