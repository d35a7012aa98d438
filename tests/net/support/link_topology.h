#pragma once
// Several links for multi-adapter tests, built inside the private network
// namespace the test runs in (scripts/netns-run) and nowhere else. Link i is
// a veth pair: "kvrlinkI" stays in the test's namespace with the first host
// address of its subnet; its peer "gwlink" lives in a network namespace of
// its own (made with unshare, held only by a descriptor) with the second
// address. Only documentation addresses are used:
//   link 0  192.0.2.0/25      link 2  203.0.113.0/25
//   link 1  198.51.100.0/25   link 3  192.0.2.128/25
// The default route goes through link 0 only, so a limited broadcast sent
// without naming an adapter leaves through link 0 alone. Header-only.
//
//   LinkTopology links(2);
//   ASSERT_TRUE(links.ok()) << links.error();
//   links.AddPeerAddress(1, links.Host(1, 20));          // 198.51.100.20 behind link 1
//   auto sim = links.StartSimulator(1, {config});         // its sockets live behind link 1
//
// Destroying it removes the links and the peer namespaces and puts the
// default route back on loopback, as scripts/netns-run left it.

#include <net/if.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/dotted_address.h"
#include "sim/simulator.h"

namespace kvr::testing_net {

class LinkTopology {
public:
    static constexpr int kMaxLinks = 4;

    explicit LinkTopology(int count) {
        if (!InsidePrivateNamespace()) {
            error_ = "refusing to build links outside the private network namespace";
            return;
        }
        for (int i = 0; i < count && i < kMaxLinks && error_.empty(); ++i) AddLink(i);
        if (error_.empty() && count > 0) {
            Run("ip route replace default via " + Host(0, 2) + " dev " + LocalName(0));
        }
    }

    ~LinkTopology() {
        if (!built_) return;
        for (std::size_t i = 0; i < peers_.size(); ++i) {
            Run("ip link del " + LocalName(static_cast<int>(i)) + " 2>/dev/null");
            ::close(peers_[i]);
        }
        Run("ip route replace default dev lo");
    }

    LinkTopology(const LinkTopology&) = delete;
    LinkTopology& operator=(const LinkTopology&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int size() const { return static_cast<int>(peers_.size()); }

    // The adapter name of link |i| in the test's namespace.
    static std::string LocalName(int i) { return "kvrlink" + std::to_string(i); }
    // The dotted address |host| of link |i|'s subnet (1 is this side, 2 the peer).
    static std::string Host(int i, int host) { return FormatDottedAddress(HostAddress(i, host)); }
    static std::uint32_t HostAddress(int i, int host) {
        static constexpr std::uint32_t kSubnets[kMaxLinks] = {0xC0000200u, 0xC6336400u,
                                                              0xCB007100u, 0xC0000280u};
        return kSubnets[i] + static_cast<std::uint32_t>(host);
    }
    static constexpr int kPrefix = 25;

    // Adds |address| (dotted; a /25 of the link's subnet, or /32 for an
    // address outside it) to the peer side of link |i|.
    void AddPeerAddress(int i, const std::string& address) {
        const auto value = ParseDottedAddress(address);
        const bool inside = value && (*value >> 7) == (HostAddress(i, 0) >> 7);
        RunInPeer(i, "ip addr add " + address + (inside ? "/25" : "/32") + " dev gwlink");
    }

    // Runs |work| on a thread inside link |i|'s peer namespace: every socket
    // it creates, and every thread it starts, lives behind that link.
    template <typename Work>
    void InPeer(int i, Work&& work) {
        std::thread worker([&] {
            if (::setns(peers_.at(static_cast<std::size_t>(i)), CLONE_NEWNET) != 0) {
                error_ = "setns failed";
                return;
            }
            work();
        });
        worker.join();
    }

    // A simulator whose gateways sit behind link |i| (their addresses must
    // have been added with AddPeerAddress, or be loopback addresses there).
    std::unique_ptr<sim::Simulator> StartSimulator(int i, std::vector<sim::GatewayConfig> gateways) {
        std::unique_ptr<sim::Simulator> simulator;
        InPeer(i, [&] { simulator = std::make_unique<sim::Simulator>(std::move(gateways)); });
        return simulator;
    }

private:
    // The test's namespace must be a private one, never the machine's own:
    // scripts/netns-run's marker, no adapter but loopback and these links,
    // and (where the system lets us look) not the namespace of process 1.
    static bool InsidePrivateNamespace() {
        const char* marker = std::getenv("KVR_PRIVATE_NETNS");
        if (marker == nullptr || std::string(marker) != "1") return false;
        if (struct if_nameindex* names = ::if_nameindex()) {
            bool onlyOurs = true;
            for (const struct if_nameindex* name = names; name->if_index != 0; ++name) {
                const std::string text = name->if_name;
                if (text != "lo" && text.rfind("kvrlink", 0) != 0) onlyOurs = false;
            }
            ::if_freenameindex(names);
            if (!onlyOurs) return false;
        } else {
            return false;
        }
        struct stat mine{}, machine{};
        if (::stat("/proc/self/ns/net", &mine) != 0) return false;
        if (::stat("/proc/1/ns/net", &machine) == 0 && mine.st_ino == machine.st_ino &&
            mine.st_dev == machine.st_dev) {
            return false;
        }
        return true;
    }

    void AddLink(int i) {
        int peer = -1;
        std::thread maker([&] {
            if (::unshare(CLONE_NEWNET) == 0) peer = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        });
        maker.join();
        if (peer < 0) {
            error_ = "cannot make a network namespace";
            return;
        }
        peers_.push_back(peer);
        built_ = true;
        const std::string local = LocalName(i);
        const std::string peerPath = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(peer);
        Run("ip link add " + local + " type veth peer name gwlink netns " + peerPath);
        Run("ip addr add " + Host(i, 1) + "/25 dev " + local);
        Run("ip link set " + local + " up");
        RunInPeer(i, "ip link set lo up");
        RunInPeer(i, "ip addr add " + Host(i, 2) + "/25 dev gwlink");
        RunInPeer(i, "ip link set gwlink up");
    }

    void RunInPeer(int i, const std::string& command) {
        Run("nsenter --net=/proc/" + std::to_string(::getpid()) + "/fd/" +
            std::to_string(peers_.at(static_cast<std::size_t>(i))) + " " + command);
    }

    void Run(const std::string& command) {
        if (std::system(command.c_str()) != 0 && error_.empty()) error_ = "failed: " + command;
    }

    std::vector<int> peers_;
    bool built_ = false;
    std::string error_;
};

}  // namespace kvr::testing_net
