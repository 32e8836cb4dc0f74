#include "vcl/Classes.h"

namespace vcl {

TComponent::~TComponent() {
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        components_.pop_back();
    }
}

} // namespace vcl
