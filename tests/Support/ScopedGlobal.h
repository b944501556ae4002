// A global of the program, or an environment variable, set for the rest of a scope and put back
// as it was at the scope's end, also when a failed assertion ends the test early: no test
// leaves a global pointing into its own stack frame, and the next test, in whatever order the
// tests run, finds what was there before.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

template <class T>
class Scoped_global {
public:
    Scoped_global(T& global, T value) : global_(global), saved_(std::exchange(global, std::move(value))) {}
    ~Scoped_global() { global_ = std::move(saved_); }
    Scoped_global(const Scoped_global&) = delete;
    Scoped_global& operator=(const Scoped_global&) = delete;

private:
    T& global_;
    T saved_;
};

// Sets the variable, or removes it when `value` is none.
class Scoped_environment {
public:
    Scoped_environment(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
        if (const char* old = std::getenv(name_.c_str()))
            saved_ = old;
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ~Scoped_environment()
    {
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    Scoped_environment(const Scoped_environment&) = delete;
    Scoped_environment& operator=(const Scoped_environment&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};
