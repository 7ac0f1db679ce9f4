// Event handler lists: singly linked nodes, each holding a receiver object and one of
// its member functions. New handlers go to the front, so raising an event runs the
// newest handler first.
#pragma once

#include <utility>

template <typename... Args>
class HandlerNode {
public:
    explicit HandlerNode(HandlerNode* nextNode) : next(nextNode) {}
    virtual ~HandlerNode() = default;
    HandlerNode(const HandlerNode&) = delete;
    HandlerNode& operator=(const HandlerNode&) = delete;

    // Takes the arguments by value, so each node gets its own copy from Raise.
    virtual void Invoke(Args... args) = 0;

    HandlerNode* next;
};

template <typename Receiver, typename... Args>
class MemberHandler final : public HandlerNode<Args...> {
public:
    using Handler = void (Receiver::*)(Args...);

    MemberHandler(Receiver* receiverObject, Handler handlerFunction, HandlerNode<Args...>* nextNode)
        : HandlerNode<Args...>(nextNode), receiver(receiverObject), handler(handlerFunction) {}

    // Calls the stored member function on the receiver, which the list does not own and which must
    // still exist when the event is raised.
    void Invoke(Args... args) override { (receiver->*handler)(std::forward<Args>(args)...); }

private:
    Receiver* receiver;
    Handler handler;
};

template <typename... Args>
class HandlerList {
public:
    HandlerList() = default;
    // Nodes are deleted through HandlerNode's virtual destructor; copying is deleted because two
    // lists would then delete the same nodes.
    ~HandlerList() {
        while (head) {
            HandlerNode<Args...>* next = head->next;
            delete head;
            head = next;
        }
    }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    template <typename Receiver>
    void Add(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        // The new node points at the old head: adding A and then B raises B first, then A.
        head = new MemberHandler<Receiver, Args...>(receiver, handler, head);
    }

    void Raise(Args... args) const {
        // Nothing removes a node, so every handler added runs on each raise.
        for (HandlerNode<Args...>* node = head; node; node = node->next) node->Invoke(args...);
    }

private:
    HandlerNode<Args...>* head = nullptr;
};

using ClickedHandler = HandlerNode<>;
using CharTypedHandler = HandlerNode<int>;
