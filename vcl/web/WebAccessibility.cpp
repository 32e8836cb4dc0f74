#include "vcl/web/WebAccessibility.h"

#include "vcl/web/WebPage.h"

namespace vcl::web {

void SetName(int element, const std::string &name) {
    web_set_accessible_name(element, name.data(), name.size());
}

void SetDescription(int element, const std::string &description) {
    web_set_accessible_description(element, description.data(), description.size());
}

} // namespace vcl::web
