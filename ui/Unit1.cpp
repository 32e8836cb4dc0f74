#include "ui/Unit1.h"

#include "numberlist/NumberList.h"

TForm1 *Form1 = nullptr;

namespace {

// The state of the list lives for the whole run, whatever becomes of the window.
numberlist::NumberList List;

// An edit control as the number list sees a text field.
class EditField final : public numberlist::TextField {
public:
    explicit EditField(vcl::TEdit &edit)
        : edit_(edit) { }
    std::string Text() const override { return edit_.Text(); }
    void SetText(std::string text) override { edit_.SetText(std::move(text)); }

private:
    vcl::TEdit &edit_;
};

} // namespace

// The owner adopts the window (TApplication::CreateForm); the window needs nothing of it.
TForm1::TForm1(vcl::TComponent * /*Owner*/)
    : TForm("TForm1") {
    Publish("A", A);
    Publish("B", B);
    Publish("C", C);
    Publish("Button1", Button1);
    Publish("nfield", nfield);
    Publish("Button1Click", &TForm1::Button1Click);
    ReadDescription("TFORM1");
}

void TForm1::Button1Click(vcl::TObject * /*Sender*/) {
    EditField a(*A), b(*B), n(*nfield);
    numberlist::Go(List, {a, b, n});
}
