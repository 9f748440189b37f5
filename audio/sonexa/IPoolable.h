#pragma once
// What a pool needs of the objects it hands out.
namespace Sonexa {

class TemplateBasedPool;

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual TemplateBasedPool* pool() const = 0;
    virtual void pool(TemplateBasedPool* value) = 0;
    virtual bool IsFree() const = 0;
};

}  // namespace Sonexa
