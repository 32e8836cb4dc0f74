#pragma once

#include "tests/qt/QtTesting.h"
#include "vcl/Forms.h"

#include <QTest>

// A Qt Test main that first makes the application object, which every window needs.
#define NUMBERLIST_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char *argv[]) {                                                             \
        vcl::TApplication application(argc, argv);                                                 \
        vcl::Application->Initialize();                                                            \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
