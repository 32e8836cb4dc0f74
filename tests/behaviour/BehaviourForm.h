#pragma once

// A window for the behaviour suite: two fields and a button whose tab order is not their order
// of declaration, nor any rotation of it, each with the names a screen reader gives it.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <string_view>

inline constexpr std::string_view kBehaviourForm = R"(object BehaviourForm: TBehaviourForm
  Left = 100
  Top = 80
  Width = 400
  Height = 300
  Caption = 'Behaviour'
  AccessibleDescription = 'A window to try the layer on'
  object First: TEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 24
    TabOrder = 1
    Text = 'first'
    AccessibleName = 'First field'
    AccessibleDescription = 'Takes the input'
  end
  object Second: TEdit
    Left = 8
    Top = 40
    Width = 200
    Height = 24
    TabOrder = 0
    AccessibleName = 'Second field'
  end
  object Go: TButton
    Left = 8
    Top = 80
    Width = 75
    Height = 25
    Caption = 'go'
    TabOrder = 2
    OnClick = GoClick
    AccessibleName = 'Go button'
    AccessibleDescription = 'Runs the command'
  end
end
)";

class TBehaviourForm : public vcl::TForm {
public:
    vcl::TEdit *First = nullptr;
    vcl::TEdit *Second = nullptr;
    vcl::TButton *Go = nullptr;
    std::function<void()> onGo;

    explicit TBehaviourForm(std::string_view description = kBehaviourForm);

    void GoClick(vcl::TObject *) {
        if (onGo) {
            onGo();
        }
    }
};

inline TBehaviourForm::TBehaviourForm(std::string_view description)
    : TForm("TBehaviourForm") {
    Publish("First", First);
    Publish("Second", Second);
    Publish("Go", Go);
    Publish("GoClick", &TBehaviourForm::GoClick);
    ReadDescriptionText(description);
}
