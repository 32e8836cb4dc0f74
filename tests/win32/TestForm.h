#pragma once

// A small window with one control of each kind, made from a description text.

#include "tests/TestDescription.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <string>
#include <string_view>

class TTestForm : public vcl::TForm {
public:
    vcl::TEdit *E = nullptr;
    vcl::TButton *Go = nullptr;
    std::function<void()> onGo;

    explicit TTestForm(std::string_view description)
        : TForm("TTestForm") {
        Publish("E", E);
        Publish("Go", Go);
        Publish("GoClick", &TTestForm::GoClick);
        ReadDescriptionText(description);
    }

    void GoClick(vcl::TObject *) {
        if (onGo) {
            onGo();
        }
    }
};
