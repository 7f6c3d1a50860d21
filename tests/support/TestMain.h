#pragma once
#include <QObject>
#include <QTest>
#include <functional>
#include <memory>

// Several test classes per executable: each registers itself, and one main runs them all.
namespace testreg {
using Factory = std::function<std::unique_ptr<QObject>()>;
int add(const char* name, Factory f);
}  // namespace testreg

#define ZF_TEST(Class) static const int zf_reg_##Class = testreg::add(#Class, [] { return std::make_unique<Class>(); });
