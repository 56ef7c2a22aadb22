// Classes one, two and three levels below a component class, for tests of
// copying between related classes. AssignTo is protected in the classes
// themselves; here it is public.
#pragma once

namespace orvex::testing {

template <typename Base>
class TFirstLevel : public Base {
public:
    using Base::Base;
    using Base::AssignTo;
};

template <typename Base>
class TSecondLevel : public TFirstLevel<Base> {
public:
    using TFirstLevel<Base>::TFirstLevel;
};

template <typename Base>
class TThirdLevel : public TSecondLevel<Base> {
public:
    using TSecondLevel<Base>::TSecondLevel;
};

}  // namespace orvex::testing
