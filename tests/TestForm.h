#pragma once

// A small window with one control of each kind, for the layer's tests on every backend.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class TTestForm : public vcl::TForm {
public:
    vcl::TEdit *E = nullptr;
    vcl::TButton *Go = nullptr;
    std::function<void()> onGo;

    explicit TTestForm(std::string_view description)
        : TForm("TTestForm") {
        PublishAll();
        ReadDescriptionText(description);
    }

    struct FromResource { };
    TTestForm(FromResource, const std::string &resource)
        : TForm("TTestForm") {
        PublishAll();
        ReadDescription(resource);
    }

    void GoClick(vcl::TObject *) {
        if (onGo) {
            onGo();
        }
    }

private:
    void PublishAll() {
        Publish("E", E);
        Publish("Go", Go);
        Publish("GoClick", &TTestForm::GoClick);
    }
};

inline constexpr std::string_view kTestForm = R"(object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'It''s a test'
  object E: TEdit
    Left = 1
    Top = 2
    Width = 100
    Height = 20
    Text = 'start'
  end
  object Go: TButton
    Left = 5
    Top = 50
    Width = 75
    Height = 25
    Caption = 'go'
    OnClick = GoClick
  end
end
)";

// The description with its first "from" replaced; a "from" it does not hold is the test's mistake.
inline std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    const std::size_t at = result.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("the description holds no '" + std::string(from) + "'");
    }
    result.replace(at, from.size(), to);
    return result;
}
