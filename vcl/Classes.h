#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

// A handler of a notification; the argument is the object that raised it.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// A named object that owns the components it adopts.
class TComponent : public TObject {
public:
    TComponent() = default;
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    const std::string &Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<std::unique_ptr<TComponent>> &Components() const { return components_; }

    template <class T>
    T &Adopt(std::unique_ptr<T> component) {
        T &adopted = *component;
        components_.push_back(std::move(component));
        return adopted;
    }

protected:
    // Destroys the owned components, last adopted first.
    void DestroyComponents();

private:
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

} // namespace vcl
