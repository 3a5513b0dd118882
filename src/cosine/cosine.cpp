// cos(x) and sin(x) correctly rounded, after Ziv: a fast double-double
// approximation with a proven error bound, and where that bound cannot
// decide the rounding, fixed-point evaluation with many more bits.
//
// Both paths first reduce x: x·2/π = q + f with q an integer and |f| ≤ 1/2,
// so that cos(x) = ±cos(r) or ±sin(r) with r = f·π/2, |r| ≤ π/4, by q mod 4;
// the fast path goes on to steps of π/512 to start from a table. Below π
// the fast path needs no reduction: it starts from a table at multiples of
// 1/128, x − k/128 being exact.
// sin(x) = cos(x − π/2) takes the same paths with q − 1 for q, and sin(−x) =
// −sin(x) its sign.
#include "cosine/cosine.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>

// Every product and sum below is rounded as written: the error bounds count each rounding, and
// the double-double steps see each rounding error exactly. A fused multiply-add changes both,
// and GCC fuses across statements wherever the machine has one (-ffp-contract=fast, its
// default for GNU C++: with -march=native, 59 fusions and 3,707 of 5 million cosines
// misrounded). So contraction is off here whatever the flags, and excess precision (x87
// arithmetic) is refused; tests build this file with -march=native -ffp-contract=fast too.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif
#if FLT_EVAL_METHOD != 0
#error "the cosine needs double arithmetic without excess precision (on x86: -msse2 -mfpmath=sse)"
#endif

namespace cosine {
namespace detail {

// Tables, generated with MPFR and checked against it by the tests.
constexpr std::array<std::uint32_t, 80> two_over_pi{
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
    0xa9e39161, 0x5ee61b08, 0x6599855f, 0x14a06840, 0x8dffd880, 0x4d732731, 0x06061556, 0xca73a8c9,
    0x60e27bc0, 0x8c6b47c4, 0x19c367cd, 0xdce8092a, 0x8359c476, 0x8b961ca6, 0xddaf44d1, 0x5719053e,
    0xa5ff0705, 0x3f7e33e8, 0x32c2de4f, 0x98327dbb, 0xc33d26ef, 0x6b1e5ef8, 0x9f3a1f35, 0xcaf27f1d,
    0x87f12190, 0x7c7c246a, 0xfa6ed577, 0x2d30433b, 0x15c614b5, 0x9d19c3c2, 0xc4ad414d, 0x2c5d000c,
    0x467d862d, 0x71e39ac6, 0x9b006233, 0x7cd2b497, 0xa7b4d555, 0x37f63ed7, 0x1810a3fc, 0x764d2a9d};

constexpr std::array<std::uint32_t, 24> pi_over_2{
    0x00000001, 0x921fb544, 0x42d18469, 0x898cc517, 0x01b839a2, 0x52049c11, 0x14cf98e8, 0x04177d4c,
    0x76273644, 0xa29410f3, 0x1c6809bb, 0xdf2a3367, 0x9a748636, 0x605614db, 0xe4be286e, 0x9fc26ada,
    0xdaa3848b, 0xc90b6aec, 0xc4bcfd8d, 0xe89885d3, 0x4c6fdad6, 0x17feb96d, 0xe80d6fdb, 0xdc70d7f6};

constexpr std::array<SineCosine, 256> sine_cosine_table{
    {{0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0},
     {0x1.fffd8858e8a92p-1, 0x1.359c71883bcf7p-55, 0x1.921f0fe670071p-8, 0x1.ab967fe6b7a9bp-64},
     {0x1.fff62169b92dbp-1, 0x1.5dda3c81fbd0dp-55, 0x1.921d1fcdec784p-7, 0x1.9878ebe836d9dp-61},
     {0x1.ffe9cb44b51a1p-1, 0x1.5b43366df667p-56, 0x1.2d936bbe30efdp-6, 0x1.b5f91ee371d64p-61},
     {0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55, 0x1.92155f7a3667ep-6, -0x1.b1d63091a013p-64},
     {0x1.ffc251df1d3f8p-1, 0x1.7a7d209f32d43p-56, 0x1.f693731d1cf01p-6, -0x1.3fe9bc66286c7p-66},
     {0x1.ffa72effef75dp-1, -0x1.8b4cdcdb25956p-55, 0x1.2d865759455cdp-5, 0x1.686f65ba93acp-61},
     {0x1.ff871dadb81dfp-1, 0x1.8b1c676208aa4p-56, 0x1.5fc00d290cd43p-5, 0x1.a2669a693a8e1p-59},
     {0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57, 0x1.91f65f10dd814p-5, -0x1.912bd0d569a9p-61},
     {0x1.ff3830f8d575cp-1, -0x1.95e1e79d335f7p-56, 0x1.c428d12c0d7e3p-5, -0x1.89bc74b58c513p-60},
     {0x1.ff095658e71adp-1, 0x1.01a8ce18a4b9ep-55, 0x1.f656e79f820ep-5, -0x1.2e1ebe392bffep-61},
     {0x1.fed58ecb673c4p-1, -0x1.e6e462a7ae686p-56, 0x1.1440134d709b3p-4, -0x1.fec446daea6adp-58},
     {0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57, 0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59},
     {0x1.fe5f3af2e394p-1, 0x1.b213f18c9cf17p-55, 0x1.4661179272096p-4, -0x1.4b109f2406c4cp-58},
     {0x1.fe1cafcbd5b09p-1, 0x1.a23e3202a884ep-57, 0x1.5f6d00a9aa419p-4, -0x1.f4022d03f6c9ap-59},
     {0x1.fdd539ff1f456p-1, -0x1.ab13cbbec1781p-56, 0x1.787586a5d5b21p-4, 0x1.5f7589f083399p-58},
     {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55, 0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60},
     {0x1.fd37914220b84p-1, 0x1.52e9d7b772791p-55, 0x1.aa7b724495c03p-4, 0x1.e5399ba0967b8p-58},
     {0x1.fce15fd6da67bp-1, -0x1.5dd6f830d4c09p-56, 0x1.c3785c79ec2d5p-4, -0x1.4f39df133fb21p-61},
     {0x1.fc8646cfeb721p-1, 0x1.3143dc43a9b9dp-55, 0x1.dc70ecbae9fc9p-4, 0x1.2fda2d73295eep-60},
     {0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55, 0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59},
     {0x1.fbc1617e44186p-1, -0x1.58ec496dc4ecbp-59, 0x1.072a047ba831dp-3, 0x1.19db1f70118cap-58},
     {0x1.fb5797195d741p-1, 0x1.1bfac7397cc08p-56, 0x1.139f0cedaf577p-3, -0x1.523434d1b3cfap-57},
     {0x1.fae8e8e46cfbbp-1, -0x1.3a9e414732d97p-56, 0x1.20116d4ec7bcfp-3, -0x1.242c8e1053452p-57},
     {0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55, 0x1.2c8106e8e613ap-3, 0x1.13000a89a11ep-58},
     {0x1.f9fce55adb2c8p-1, 0x1.f2a06fab9f9d1p-56, 0x1.38edbb0cd8d14p-3, -0x1.198c21fbf7718p-57},
     {0x1.f97f924c9099bp-1, -0x1.e2ae0eea5963bp-55, 0x1.45576b1293e5ap-3, -0x1.285a24119f7b1p-58},
     {0x1.f8fd5ffae41dbp-1, -0x1.8cfd77fd970d2p-56, 0x1.51bdf8597c5f2p-3, -0x1.9f9976af04aa5p-61},
     {0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56, 0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57},
     {0x1.f7ea629e63d6ep-1, 0x1.ba92d57ebfeddp-55, 0x1.6a81304f64ab2p-3, 0x1.f0cd73fb5d8d4p-58},
     {0x1.f7599a3a12077p-1, 0x1.84f31d743195cp-55, 0x1.76dd9de50bf31p-3, 0x1.1d5eeec501b2fp-57},
     {0x1.f6c3f7df5bbb7p-1, 0x1.8561ce9d5ef5bp-56, 0x1.83366e89c64c6p-3, -0x1.192952df10db8p-57},
     {0x1.f6297cff75cbp-1, 0x1.562172a361fd3p-56, 0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57},
     {0x1.f58a2b1789e84p-1, 0x1.1f4a188aa368p-56, 0x1.9bdcbf2dc4366p-3, 0x1.9632d189956fep-57},
     {0x1.f4e603b0b2f2dp-1, -0x1.8ee01e695ac05p-56, 0x1.a82a025b00451p-3, -0x1.87905ffd084adp-57},
     {0x1.f43d085ff92ddp-1, -0x1.8fde71e361c05p-55, 0x1.b4732ef3d6722p-3, 0x1.bbe5d5d75cbd8p-57},
     {0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56, 0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62},
     {0x1.f2dc9c9089a9dp-1, 0x1.5407460bdfc07p-59, 0x1.ccf8cb312b286p-3, 0x1.2382b0aecadf8p-58},
     {0x1.f2252f7763adap-1, -0x1.20cb81c8d94abp-55, 0x1.d934fe5454311p-3, 0x1.75b92277107adp-57},
     {0x1.f168f53f7205dp-1, -0x1.26a6c1f015601p-57, 0x1.e56ca1e101a1bp-3, 0x1.46ac3f9fd0227p-57},
     {0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56, 0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57},
     {0x1.efe220c0b95ecp-1, 0x1.c853b7bf7e0cdp-55, 0x1.fdcdc1adfedf9p-3, -0x1.2dba4580ed7bbp-57},
     {0x1.ef178a3e473c2p-1, 0x1.6310a67fe774fp-55, 0x1.04fb80e37fdaep-2, -0x1.412cdb72583ccp-63},
     {0x1.ee482e25a9dbcp-1, -0x1.b6066ef81af2ap-56, 0x1.0b0d9cfdbdb9p-2, 0x1.3b3a7b8d1200dp-58},
     {0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56, 0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56},
     {0x1.ec9b2d3c3bf84p-1, 0x1.19119d358de05p-56, 0x1.172a0d7765177p-2, 0x1.22575f33366bep-57},
     {0x1.ebbd8c8df0b74p-1, 0x1.c6c8c615e7277p-56, 0x1.1d3443f4cdb3ep-2, -0x1.720d41c13519ep-57},
     {0x1.eadb2e8e7a88ep-1, -0x1.92ec52ea226a3p-55, 0x1.233bbabc3bb71p-2, 0x1.99b04e23259efp-56},
     {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55, 0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56},
     {0x1.e9084361df7f2p-1, 0x1.cdfc7ce9dc3e9p-55, 0x1.2f422daec0387p-2, -0x1.7501ba473da6fp-56},
     {0x1.e817bab4cd10dp-1, -0x1.d0afe686b5e0ap-56, 0x1.35410c2e18152p-2, -0x1.3cb002f96e062p-56},
     {0x1.e7227db6a9744p-1, 0x1.2128794da5a5p-55, 0x1.3b3cefa0414b7p-2, 0x1.f36dc4a9c2294p-56},
     {0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57, 0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56},
     {0x1.e529f04729ffcp-1, 0x1.9075d6e6dfc8bp-55, 0x1.472b8a5571054p-2, -0x1.01ea0fe4dff23p-56},
     {0x1.e426a4b2bc17ep-1, 0x1.a873889744882p-55, 0x1.4d1e24278e76ap-2, 0x1.2417218792858p-57},
     {0x1.e31eae870ce25p-1, -0x1.bc7094538d678p-56, 0x1.530d880af3c24p-2, -0x1.fab8e2103fbd6p-56},
     {0x1.e212104f686e5p-1, -0x1.014c76c126527p-55, 0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf62p-62},
     {0x1.e100cca2980acp-1, -0x1.02d182acdf825p-57, 0x1.5ee27379ea693p-2, 0x1.634ff2fa75245p-56},
     {0x1.dfeae622dbe2bp-1, -0x1.514ea88425567p-55, 0x1.64c7ddd3f27c6p-2, 0x1.10d2b4a664121p-58},
     {0x1.ded05f7de47dap-1, -0x1.2cc4c1f8ba966p-55, 0x1.6aa9d7dc77e17p-2, -0x1.38b470592c7b3p-56},
     {0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55, 0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56},
     {0x1.dc8d7cb41026p-1, 0x1.6b7872773830dp-56, 0x1.766340f2418f6p-2, 0x1.2b2adc9041b2cp-56},
     {0x1.db6526238a09bp-1, -0x1.adee7eae6946p-56, 0x1.7c3a9311dcce7p-2, 0x1.9a3f21ef3e8d9p-62},
     {0x1.da383a9668988p-1, -0x1.5811000b39d84p-55, 0x1.820e3b04eaac4p-2, -0x1.92379eb01c6b6p-59},
     {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56, 0x1.87de2a6aea963p-2, -0x1.72cedd3d5a61p-57},
     {0x1.d7d0b02b8ecf9p-1, 0x1.800f4ce65cd6ep-55, 0x1.8daa52ec8a4bp-2, -0x1.72eb2db8c621ep-57},
     {0x1.d696173c9e68bp-1, -0x1.e8c61c6393d55p-56, 0x1.9372a63bc93d7p-2, 0x1.684319e5ad5b1p-57},
     {0x1.d556f52e93eb1p-1, -0x1.80ed9233a963p-55, 0x1.993716141bdffp-2, -0x1.15e8cce261c55p-56},
     {0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55, 0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57},
     {0x1.d2cb220e0ef9fp-1, -0x1.f07656d4e6652p-56, 0x1.a4b4127dea1e5p-2, -0x1.bec6f01bc22f1p-56},
     {0x1.d17e7743e35dcp-1, -0x1.101da3540130ap-58, 0x1.aa6c82b6d3fcap-2, -0x1.d5f106ee5ccf7p-56},
     {0x1.d02d4feb2bd92p-1, 0x1.195ff41bc55fep-55, 0x1.b020d6c7f4009p-2, 0x1.414ae7e555208p-58},
     {0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58, 0x1.b5d1009e15ccp-2, 0x1.5b362cb974183p-57},
     {0x1.cd7d9898b32f6p-1, -0x1.f2fa062496738p-57, 0x1.bb7cf2304bd01p-2, 0x1.9e1a5bd9269d4p-57},
     {0x1.cc1f0f3fcfc5cp-1, 0x1.e57613b68f6abp-56, 0x1.c1249d8011ee7p-2, -0x1.813aabb515206p-56},
     {0x1.cabc169a0b9p-1, 0x1.c42d3e10851d1p-55, 0x1.c6c7f4997000bp-2, -0x1.bec2669c68e74p-56},
     {0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58, 0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58},
     {0x1.c7e8e52233cf3p-1, 0x1.b2ad324aa35c1p-57, 0x1.d2016e8e9db5bp-2, -0x1.c8bce9d93efb8p-57},
     {0x1.c678b3488739bp-1, 0x1.d86cac7c5ff5bp-57, 0x1.d79775b86e389p-2, 0x1.550ec87bc0575p-56},
     {0x1.c5042012b6907p-1, -0x1.5c058dd8eaba5p-57, 0x1.dd28f1481cc58p-2, -0x1.e7576fa6c944ep-59},
     {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56, 0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58},
     {0x1.c20de3fa971bp-1, -0x1.b4ca2bab1322cp-55, 0x1.e83e0eaf85114p-2, -0x1.7bc380ef24ba7p-57},
     {0x1.c08c426725549p-1, 0x1.b157fd80e2946p-58, 0x1.edc1952ef78d6p-2, -0x1.dd0f7c33edee6p-56},
     {0x1.bf064e15377ddp-1, 0x1.2156026a1e028p-57, 0x1.f3405963fd067p-2, 0x1.06846d44a238fp-56},
     {0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55, 0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60},
     {0x1.bbed7c49380eap-1, 0x1.beacbd88500b4p-59, 0x1.fe2f64be7121p-2, -0x1.297ab1ca2d7dbp-56},
     {0x1.ba5aa673590d2p-1, 0x1.7ea4e370753b6p-55, 0x1.01cfc874c3eb7p-1, -0x1.34a35e7c2368cp-56},
     {0x1.b8c38d27504e9p-1, -0x1.1529abff40e45p-55, 0x1.0485626ae221ap-1, 0x1.b937d9091ff7p-55},
     {0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55, 0x1.073879922ffeep-1, -0x1.a5a014347406cp-55},
     {0x1.b5889fe921405p-1, -0x1.df49b307c8602p-57, 0x1.09e907417c5e1p-1, -0x1.fe573741a9bd4p-55},
     {0x1.b3e4d3ef55712p-1, -0x1.eb6b8bf11a493p-55, 0x1.0c9704d5d898fp-1, -0x1.8d3d7de6ee9b2p-55},
     {0x1.b23cd470013b4p-1, 0x1.5a1bb35ad6d2ep-56, 0x1.0f426bb2a8e7ep-1, -0x1.bb58fb774f8eep-55},
     {0x1.b090a581502p-1, -0x1.926da300ffccep-55, 0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55},
     {0x1.aee04b43c1474p-1, -0x1.3a79a438bf8ccp-55, 0x1.14915af336cebp-1, 0x1.f3660558a0213p-56},
     {0x1.ad2bc9e21d511p-1, -0x1.47fbe07bea548p-55, 0x1.1734d63dedb49p-1, -0x1.7eef2ccc50575p-55},
     {0x1.ab7325916c0d4p-1, 0x1.a8b8c85baaa9bp-55, 0x1.19d5a09f2b9b8p-1, -0x1.33656c68a1d4ap-57},
     {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60, 0x1.1c73b39ae68c8p-1, 0x1.b25dd267f66p-55},
     {0x1.a7f58529fe69dp-1, -0x1.97a441584a179p-55, 0x1.1f0f08bbc861bp-1, -0x1.10d9dcafb74cbp-57},
     {0x1.a63091b02fae2p-1, -0x1.e911152248d1p-56, 0x1.21a799933eb59p-1, -0x1.3a7b177c68fb2p-55},
     {0x1.a4678c8119ac8p-1, 0x1.1b4c0dd3f212ap-55, 0x1.243d5fb98ac1fp-1, 0x1.c533d0a284a8dp-56},
     {0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56, 0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55},
     {0x1.a0c95eabaf937p-1, -0x1.e0ca3acbd049ap-55, 0x1.2960727629ca8p-1, 0x1.56d6c7af02d5cp-56},
     {0x1.9ef43ef29af94p-1, 0x1.b1dfcb60445c2p-56, 0x1.2bedb25faf3eap-1, -0x1.14981c796ee46p-58},
     {0x1.9d1b1f5ea80d5p-1, 0x1.c5fadd5ffb36fp-55, 0x1.2e780e3e8ea17p-1, -0x1.b19fafe36587ap-55},
     {0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55, 0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57},
     {0x1.995cf2ed80d22p-1, 0x1.7783e907fbd7bp-56, 0x1.338400d0c8e57p-1, -0x1.abf2a5e95e6e5p-55},
     {0x1.9777ef4c7d742p-1, -0x1.15479a240665ep-55, 0x1.36058b10659f3p-1, -0x1.1fcb3a35857e7p-55},
     {0x1.958efe48e6dd7p-1, -0x1.561335da0f4e7p-55, 0x1.3884185dfeb22p-1, -0x1.a038026abe6b2p-56},
     {0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55, 0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56},
     {0x1.91b166fd49da2p-1, -0x1.3be953a7fe996p-57, 0x1.3d78238c58344p-1, -0x1.0219f5f0f79cep-55},
     {0x1.8fbcca3ef940dp-1, -0x1.6dfa99c86f2f1p-57, 0x1.3fed9534556d4p-1, 0x1.36916608c5061p-55},
     {0x1.8dc45331698ccp-1, 0x1.1d9fcd83634d7p-57, 0x1.425ff178e6bb1p-1, 0x1.7b38d675140cap-55},
     {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55, 0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57},
     {0x1.89c7e9a4dd4aap-1, 0x1.db6ea04a8678fp-55, 0x1.473b51b987347p-1, 0x1.ca1953514e41bp-57},
     {0x1.87c400fba2ebfp-1, -0x1.2dabc0c3f64cdp-55, 0x1.49a449b9b0939p-1, -0x1.27ee16d719b94p-55},
     {0x1.85bc51ae958ccp-1, 0x1.45ba6478086ccp-55, 0x1.4c0a145ec0004p-1, 0x1.2630cfafceaa1p-58},
     {0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56, 0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57},
     {0x1.81a1b33b57accp-1, -0x1.5dea12d66bb66p-55, 0x1.50cc09f59a09bp-1, 0x1.693463a2c2e6fp-56},
     {0x1.7f8ece3571771p-1, -0x1.9c8d8ce93c917p-55, 0x1.5328292a35596p-1, -0x1.a12eb89da0257p-56},
     {0x1.7d7836cc33db2p-1, 0x1.162715ef03f85p-56, 0x1.5581038975137p-1, 0x1.4570d9efe26dfp-55},
     {0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56, 0x1.57d69348cecap-1, -0x1.75720992bfbb2p-55},
     {0x1.79400574f55e5p-1, -0x1.0adadbdb4c65ap-55, 0x1.5a28d2a5d725p-1, 0x1.57a25f8b1343p-55},
     {0x1.771e75f037261p-1, 0x1.5cfce8d84068fp-56, 0x1.5c77bbe65018cp-1, 0x1.069ea9c0bc32ap-55},
     {0x1.74f948da8d28dp-1, 0x1.19900a3b9a3a2p-63, 0x1.5ec3495837074p-1, 0x1.dea89a9b8f727p-56},
     {0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55, 0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56},
     {0x1.70a42b3176d7ap-1, -0x1.d9e3fbe2e15ap-56, 0x1.63503a31c1be9p-1, 0x1.1248f09e6587cp-57},
     {0x1.6e74454eaa8afp-1, -0x1.dbc03c84e226ep-55, 0x1.6591925f0783dp-1, 0x1.c3d64fbf5de23p-55},
     {0x1.6c40d73c18275p-1, 0x1.25d4f802be257p-57, 0x1.67cf78491af1p-1, 0x1.750ab23477b61p-59},
     {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55, 0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
     {0x1.67cf78491af1p-1, 0x1.750ab23477b61p-59, 0x1.6c40d73c18275p-1, 0x1.25d4f802be257p-57},
     {0x1.6591925f0783dp-1, 0x1.c3d64fbf5de23p-55, 0x1.6e74454eaa8afp-1, -0x1.dbc03c84e226ep-55},
     {0x1.63503a31c1be9p-1, 0x1.1248f09e6587cp-57, 0x1.70a42b3176d7ap-1, -0x1.d9e3fbe2e15ap-56},
     {0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56, 0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55},
     {0x1.5ec3495837074p-1, 0x1.dea89a9b8f727p-56, 0x1.74f948da8d28dp-1, 0x1.19900a3b9a3a2p-63},
     {0x1.5c77bbe65018cp-1, 0x1.069ea9c0bc32ap-55, 0x1.771e75f037261p-1, 0x1.5cfce8d84068fp-56},
     {0x1.5a28d2a5d725p-1, 0x1.57a25f8b1343p-55, 0x1.79400574f55e5p-1, -0x1.0adadbdb4c65ap-55},
     {0x1.57d69348cecap-1, -0x1.75720992bfbb2p-55, 0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56},
     {0x1.5581038975137p-1, 0x1.4570d9efe26dfp-55, 0x1.7d7836cc33db2p-1, 0x1.162715ef03f85p-56},
     {0x1.5328292a35596p-1, -0x1.a12eb89da0257p-56, 0x1.7f8ece3571771p-1, -0x1.9c8d8ce93c917p-55},
     {0x1.50cc09f59a09bp-1, 0x1.693463a2c2e6fp-56, 0x1.81a1b33b57accp-1, -0x1.5dea12d66bb66p-55},
     {0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57, 0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56},
     {0x1.4c0a145ec0004p-1, 0x1.2630cfafceaa1p-58, 0x1.85bc51ae958ccp-1, 0x1.45ba6478086ccp-55},
     {0x1.49a449b9b0939p-1, -0x1.27ee16d719b94p-55, 0x1.87c400fba2ebfp-1, -0x1.2dabc0c3f64cdp-55},
     {0x1.473b51b987347p-1, 0x1.ca1953514e41bp-57, 0x1.89c7e9a4dd4aap-1, 0x1.db6ea04a8678fp-55},
     {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57, 0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55},
     {0x1.425ff178e6bb1p-1, 0x1.7b38d675140cap-55, 0x1.8dc45331698ccp-1, 0x1.1d9fcd83634d7p-57},
     {0x1.3fed9534556d4p-1, 0x1.36916608c5061p-55, 0x1.8fbcca3ef940dp-1, -0x1.6dfa99c86f2f1p-57},
     {0x1.3d78238c58344p-1, -0x1.0219f5f0f79cep-55, 0x1.91b166fd49da2p-1, -0x1.3be953a7fe996p-57},
     {0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56, 0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55},
     {0x1.3884185dfeb22p-1, -0x1.a038026abe6b2p-56, 0x1.958efe48e6dd7p-1, -0x1.561335da0f4e7p-55},
     {0x1.36058b10659f3p-1, -0x1.1fcb3a35857e7p-55, 0x1.9777ef4c7d742p-1, -0x1.15479a240665ep-55},
     {0x1.338400d0c8e57p-1, -0x1.abf2a5e95e6e5p-55, 0x1.995cf2ed80d22p-1, 0x1.7783e907fbd7bp-56},
     {0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57, 0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55},
     {0x1.2e780e3e8ea17p-1, -0x1.b19fafe36587ap-55, 0x1.9d1b1f5ea80d5p-1, 0x1.c5fadd5ffb36fp-55},
     {0x1.2bedb25faf3eap-1, -0x1.14981c796ee46p-58, 0x1.9ef43ef29af94p-1, 0x1.b1dfcb60445c2p-56},
     {0x1.2960727629ca8p-1, 0x1.56d6c7af02d5cp-56, 0x1.a0c95eabaf937p-1, -0x1.e0ca3acbd049ap-55},
     {0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55, 0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56},
     {0x1.243d5fb98ac1fp-1, 0x1.c533d0a284a8dp-56, 0x1.a4678c8119ac8p-1, 0x1.1b4c0dd3f212ap-55},
     {0x1.21a799933eb59p-1, -0x1.3a7b177c68fb2p-55, 0x1.a63091b02fae2p-1, -0x1.e911152248d1p-56},
     {0x1.1f0f08bbc861bp-1, -0x1.10d9dcafb74cbp-57, 0x1.a7f58529fe69dp-1, -0x1.97a441584a179p-55},
     {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f66p-55, 0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60},
     {0x1.19d5a09f2b9b8p-1, -0x1.33656c68a1d4ap-57, 0x1.ab7325916c0d4p-1, 0x1.a8b8c85baaa9bp-55},
     {0x1.1734d63dedb49p-1, -0x1.7eef2ccc50575p-55, 0x1.ad2bc9e21d511p-1, -0x1.47fbe07bea548p-55},
     {0x1.14915af336cebp-1, 0x1.f3660558a0213p-56, 0x1.aee04b43c1474p-1, -0x1.3a79a438bf8ccp-55},
     {0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55, 0x1.b090a581502p-1, -0x1.926da300ffccep-55},
     {0x1.0f426bb2a8e7ep-1, -0x1.bb58fb774f8eep-55, 0x1.b23cd470013b4p-1, 0x1.5a1bb35ad6d2ep-56},
     {0x1.0c9704d5d898fp-1, -0x1.8d3d7de6ee9b2p-55, 0x1.b3e4d3ef55712p-1, -0x1.eb6b8bf11a493p-55},
     {0x1.09e907417c5e1p-1, -0x1.fe573741a9bd4p-55, 0x1.b5889fe921405p-1, -0x1.df49b307c8602p-57},
     {0x1.073879922ffeep-1, -0x1.a5a014347406cp-55, 0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55},
     {0x1.0485626ae221ap-1, 0x1.b937d9091ff7p-55, 0x1.b8c38d27504e9p-1, -0x1.1529abff40e45p-55},
     {0x1.01cfc874c3eb7p-1, -0x1.34a35e7c2368cp-56, 0x1.ba5aa673590d2p-1, 0x1.7ea4e370753b6p-55},
     {0x1.fe2f64be7121p-2, -0x1.297ab1ca2d7dbp-56, 0x1.bbed7c49380eap-1, 0x1.beacbd88500b4p-59},
     {0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60, 0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55},
     {0x1.f3405963fd067p-2, 0x1.06846d44a238fp-56, 0x1.bf064e15377ddp-1, 0x1.2156026a1e028p-57},
     {0x1.edc1952ef78d6p-2, -0x1.dd0f7c33edee6p-56, 0x1.c08c426725549p-1, 0x1.b157fd80e2946p-58},
     {0x1.e83e0eaf85114p-2, -0x1.7bc380ef24ba7p-57, 0x1.c20de3fa971bp-1, -0x1.b4ca2bab1322cp-55},
     {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58, 0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56},
     {0x1.dd28f1481cc58p-2, -0x1.e7576fa6c944ep-59, 0x1.c5042012b6907p-1, -0x1.5c058dd8eaba5p-57},
     {0x1.d79775b86e389p-2, 0x1.550ec87bc0575p-56, 0x1.c678b3488739bp-1, 0x1.d86cac7c5ff5bp-57},
     {0x1.d2016e8e9db5bp-2, -0x1.c8bce9d93efb8p-57, 0x1.c7e8e52233cf3p-1, 0x1.b2ad324aa35c1p-57},
     {0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58, 0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58},
     {0x1.c6c7f4997000bp-2, -0x1.bec2669c68e74p-56, 0x1.cabc169a0b9p-1, 0x1.c42d3e10851d1p-55},
     {0x1.c1249d8011ee7p-2, -0x1.813aabb515206p-56, 0x1.cc1f0f3fcfc5cp-1, 0x1.e57613b68f6abp-56},
     {0x1.bb7cf2304bd01p-2, 0x1.9e1a5bd9269d4p-57, 0x1.cd7d9898b32f6p-1, -0x1.f2fa062496738p-57},
     {0x1.b5d1009e15ccp-2, 0x1.5b362cb974183p-57, 0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58},
     {0x1.b020d6c7f4009p-2, 0x1.414ae7e555208p-58, 0x1.d02d4feb2bd92p-1, 0x1.195ff41bc55fep-55},
     {0x1.aa6c82b6d3fcap-2, -0x1.d5f106ee5ccf7p-56, 0x1.d17e7743e35dcp-1, -0x1.101da3540130ap-58},
     {0x1.a4b4127dea1e5p-2, -0x1.bec6f01bc22f1p-56, 0x1.d2cb220e0ef9fp-1, -0x1.f07656d4e6652p-56},
     {0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57, 0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55},
     {0x1.993716141bdffp-2, -0x1.15e8cce261c55p-56, 0x1.d556f52e93eb1p-1, -0x1.80ed9233a963p-55},
     {0x1.9372a63bc93d7p-2, 0x1.684319e5ad5b1p-57, 0x1.d696173c9e68bp-1, -0x1.e8c61c6393d55p-56},
     {0x1.8daa52ec8a4bp-2, -0x1.72eb2db8c621ep-57, 0x1.d7d0b02b8ecf9p-1, 0x1.800f4ce65cd6ep-55},
     {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a61p-57, 0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56},
     {0x1.820e3b04eaac4p-2, -0x1.92379eb01c6b6p-59, 0x1.da383a9668988p-1, -0x1.5811000b39d84p-55},
     {0x1.7c3a9311dcce7p-2, 0x1.9a3f21ef3e8d9p-62, 0x1.db6526238a09bp-1, -0x1.adee7eae6946p-56},
     {0x1.766340f2418f6p-2, 0x1.2b2adc9041b2cp-56, 0x1.dc8d7cb41026p-1, 0x1.6b7872773830dp-56},
     {0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56, 0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55},
     {0x1.6aa9d7dc77e17p-2, -0x1.38b470592c7b3p-56, 0x1.ded05f7de47dap-1, -0x1.2cc4c1f8ba966p-55},
     {0x1.64c7ddd3f27c6p-2, 0x1.10d2b4a664121p-58, 0x1.dfeae622dbe2bp-1, -0x1.514ea88425567p-55},
     {0x1.5ee27379ea693p-2, 0x1.634ff2fa75245p-56, 0x1.e100cca2980acp-1, -0x1.02d182acdf825p-57},
     {0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf62p-62, 0x1.e212104f686e5p-1, -0x1.014c76c126527p-55},
     {0x1.530d880af3c24p-2, -0x1.fab8e2103fbd6p-56, 0x1.e31eae870ce25p-1, -0x1.bc7094538d678p-56},
     {0x1.4d1e24278e76ap-2, 0x1.2417218792858p-57, 0x1.e426a4b2bc17ep-1, 0x1.a873889744882p-55},
     {0x1.472b8a5571054p-2, -0x1.01ea0fe4dff23p-56, 0x1.e529f04729ffcp-1, 0x1.9075d6e6dfc8bp-55},
     {0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56, 0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57},
     {0x1.3b3cefa0414b7p-2, 0x1.f36dc4a9c2294p-56, 0x1.e7227db6a9744p-1, 0x1.2128794da5a5p-55},
     {0x1.35410c2e18152p-2, -0x1.3cb002f96e062p-56, 0x1.e817bab4cd10dp-1, -0x1.d0afe686b5e0ap-56},
     {0x1.2f422daec0387p-2, -0x1.7501ba473da6fp-56, 0x1.e9084361df7f2p-1, 0x1.cdfc7ce9dc3e9p-55},
     {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56, 0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55},
     {0x1.233bbabc3bb71p-2, 0x1.99b04e23259efp-56, 0x1.eadb2e8e7a88ep-1, -0x1.92ec52ea226a3p-55},
     {0x1.1d3443f4cdb3ep-2, -0x1.720d41c13519ep-57, 0x1.ebbd8c8df0b74p-1, 0x1.c6c8c615e7277p-56},
     {0x1.172a0d7765177p-2, 0x1.22575f33366bep-57, 0x1.ec9b2d3c3bf84p-1, 0x1.19119d358de05p-56},
     {0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56, 0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56},
     {0x1.0b0d9cfdbdb9p-2, 0x1.3b3a7b8d1200dp-58, 0x1.ee482e25a9dbcp-1, -0x1.b6066ef81af2ap-56},
     {0x1.04fb80e37fdaep-2, -0x1.412cdb72583ccp-63, 0x1.ef178a3e473c2p-1, 0x1.6310a67fe774fp-55},
     {0x1.fdcdc1adfedf9p-3, -0x1.2dba4580ed7bbp-57, 0x1.efe220c0b95ecp-1, 0x1.c853b7bf7e0cdp-55},
     {0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57, 0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56},
     {0x1.e56ca1e101a1bp-3, 0x1.46ac3f9fd0227p-57, 0x1.f168f53f7205dp-1, -0x1.26a6c1f015601p-57},
     {0x1.d934fe5454311p-3, 0x1.75b92277107adp-57, 0x1.f2252f7763adap-1, -0x1.20cb81c8d94abp-55},
     {0x1.ccf8cb312b286p-3, 0x1.2382b0aecadf8p-58, 0x1.f2dc9c9089a9dp-1, 0x1.5407460bdfc07p-59},
     {0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62, 0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56},
     {0x1.b4732ef3d6722p-3, 0x1.bbe5d5d75cbd8p-57, 0x1.f43d085ff92ddp-1, -0x1.8fde71e361c05p-55},
     {0x1.a82a025b00451p-3, -0x1.87905ffd084adp-57, 0x1.f4e603b0b2f2dp-1, -0x1.8ee01e695ac05p-56},
     {0x1.9bdcbf2dc4366p-3, 0x1.9632d189956fep-57, 0x1.f58a2b1789e84p-1, 0x1.1f4a188aa368p-56},
     {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57, 0x1.f6297cff75cbp-1, 0x1.562172a361fd3p-56},
     {0x1.83366e89c64c6p-3, -0x1.192952df10db8p-57, 0x1.f6c3f7df5bbb7p-1, 0x1.8561ce9d5ef5bp-56},
     {0x1.76dd9de50bf31p-3, 0x1.1d5eeec501b2fp-57, 0x1.f7599a3a12077p-1, 0x1.84f31d743195cp-55},
     {0x1.6a81304f64ab2p-3, 0x1.f0cd73fb5d8d4p-58, 0x1.f7ea629e63d6ep-1, 0x1.ba92d57ebfeddp-55},
     {0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57, 0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56},
     {0x1.51bdf8597c5f2p-3, -0x1.9f9976af04aa5p-61, 0x1.f8fd5ffae41dbp-1, -0x1.8cfd77fd970d2p-56},
     {0x1.45576b1293e5ap-3, -0x1.285a24119f7b1p-58, 0x1.f97f924c9099bp-1, -0x1.e2ae0eea5963bp-55},
     {0x1.38edbb0cd8d14p-3, -0x1.198c21fbf7718p-57, 0x1.f9fce55adb2c8p-1, 0x1.f2a06fab9f9d1p-56},
     {0x1.2c8106e8e613ap-3, 0x1.13000a89a11ep-58, 0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55},
     {0x1.20116d4ec7bcfp-3, -0x1.242c8e1053452p-57, 0x1.fae8e8e46cfbbp-1, -0x1.3a9e414732d97p-56},
     {0x1.139f0cedaf577p-3, -0x1.523434d1b3cfap-57, 0x1.fb5797195d741p-1, 0x1.1bfac7397cc08p-56},
     {0x1.072a047ba831dp-3, 0x1.19db1f70118cap-58, 0x1.fbc1617e44186p-1, -0x1.58ec496dc4ecbp-59},
     {0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59, 0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55},
     {0x1.dc70ecbae9fc9p-4, 0x1.2fda2d73295eep-60, 0x1.fc8646cfeb721p-1, 0x1.3143dc43a9b9dp-55},
     {0x1.c3785c79ec2d5p-4, -0x1.4f39df133fb21p-61, 0x1.fce15fd6da67bp-1, -0x1.5dd6f830d4c09p-56},
     {0x1.aa7b724495c03p-4, 0x1.e5399ba0967b8p-58, 0x1.fd37914220b84p-1, 0x1.52e9d7b772791p-55},
     {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60, 0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55},
     {0x1.787586a5d5b21p-4, 0x1.5f7589f083399p-58, 0x1.fdd539ff1f456p-1, -0x1.ab13cbbec1781p-56},
     {0x1.5f6d00a9aa419p-4, -0x1.f4022d03f6c9ap-59, 0x1.fe1cafcbd5b09p-1, 0x1.a23e3202a884ep-57},
     {0x1.4661179272096p-4, -0x1.4b109f2406c4cp-58, 0x1.fe5f3af2e394p-1, 0x1.b213f18c9cf17p-55},
     {0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59, 0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57},
     {0x1.1440134d709b3p-4, -0x1.fec446daea6adp-58, 0x1.fed58ecb673c4p-1, -0x1.e6e462a7ae686p-56},
     {0x1.f656e79f820ep-5, -0x1.2e1ebe392bffep-61, 0x1.ff095658e71adp-1, 0x1.01a8ce18a4b9ep-55},
     {0x1.c428d12c0d7e3p-5, -0x1.89bc74b58c513p-60, 0x1.ff3830f8d575cp-1, -0x1.95e1e79d335f7p-56},
     {0x1.91f65f10dd814p-5, -0x1.912bd0d569a9p-61, 0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57},
     {0x1.5fc00d290cd43p-5, 0x1.a2669a693a8e1p-59, 0x1.ff871dadb81dfp-1, 0x1.8b1c676208aa4p-56},
     {0x1.2d865759455cdp-5, 0x1.686f65ba93acp-61, 0x1.ffa72effef75dp-1, -0x1.8b4cdcdb25956p-55},
     {0x1.f693731d1cf01p-6, -0x1.3fe9bc66286c7p-66, 0x1.ffc251df1d3f8p-1, 0x1.7a7d209f32d43p-56},
     {0x1.92155f7a3667ep-6, -0x1.b1d63091a013p-64, 0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55},
     {0x1.2d936bbe30efdp-6, 0x1.b5f91ee371d64p-61, 0x1.ffe9cb44b51a1p-1, 0x1.5b43366df667p-56},
     {0x1.921d1fcdec784p-7, 0x1.9878ebe836d9dp-61, 0x1.fff62169b92dbp-1, 0x1.5dda3c81fbd0dp-55},
     {0x1.921f0fe670071p-8, 0x1.ab967fe6b7a9bp-64, 0x1.fffd8858e8a92p-1, 0x1.359c71883bcf7p-55}}};

constexpr std::array<SineCosine, grid_cells> grid_table{
    {{0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0},
     {0x1.fffc000155552p-1, 0x1.f4a01a0196daep-55, 0x1.fffeaaaaeeeefp-8, -0x1.e45e2ec67b77cp-62},
     {0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55, 0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63},
     {0x1.ffdc006bff7e6p-1, 0x1.ae6dae86977bdp-55, 0x1.7ff7001033255p-6, 0x1.efe2b51527336p-64},
     {0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55, 0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60},
     {0x1.ff9c03414a7bap-1, 0x1.991f4be6c59bfp-57, 0x1.3feb2b12d45d5p-5, 0x1.4ec54203d1c11p-60},
     {0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56, 0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59},
     {0x1.ff3c0c8103a31p-1, 0x1.4856dbddc0e66p-56, 0x1.bfc6d78586dacp-5, 0x1.8e4fd03dbf236p-62},
     {0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55, 0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59},
     {0x1.febc222a8ef9fp-1, 0x1.7934934f54c77p-58, 0x1.1fc343d808befp-4, -0x1.f3d32e6f3be4fp-58},
     {0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57, 0x1.3facb12d1755bp-4, -0x1.921915299468bp-58},
     {0x1.fe1c4c3c873ebp-1, -0x1.5a9c9057c4a02p-60, 0x1.5f911fd10b737p-4, -0x1.0184f02be9102p-58},
     {0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55, 0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60},
     {0x1.fd5c94b43ep-1, -0x1.2e768cb4f92f9p-57, 0x1.9f4902d55d1f9p-4, 0x1.2696d7eac1dc1p-58},
     {0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57, 0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58},
     {0x1.fc7d078d1bc88p-1, 0x1.075d2447db685p-55, 0x1.dee6f16c1cce6p-4, -0x1.50f8e2fb71673p-59},
     {0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55, 0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59},
     {0x1.fb7db2bfe0695p-1, 0x1.21dadf4f65ab1p-55, 0x1.0f3378ddd71d1p-3, 0x1.d8468724f0f9ep-57},
     {0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58, 0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57},
     {0x1.fa5ea641c36f2p-1, 0x1.04da6ed17cc7cp-59, 0x1.2ee285e4ab88fp-3, -0x1.e4d0f05dee058p-57},
     {0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55, 0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57},
     {0x1.f91ff40374d01p-1, -0x1.7d03f4d3a9e4cp-57, 0x1.4e7ea4dc5f27bp-3, 0x1.949db2ac072fcp-58},
     {0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55, 0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57},
     {0x1.f7c1afeffde24p-1, -0x1.8f55bc47540b1p-56, 0x1.6e05dc05a4d4cp-3, -0x1.32c5c8b81c919p-66},
     {0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55, 0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59},
     {0x1.f643efeb82acdp-1, 0x1.6b00ac1fe28acp-56, 0x1.8d7632efaa944p-3, -0x1.20fa262cbb953p-57},
     {0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57, 0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58},
     {0x1.f4a6cbd1e3a79p-1, 0x1.13df0edaebb57p-55, 0x1.accdb297a0765p-3, -0x1.9883b57d6cdeap-58},
     {0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57, 0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57},
     {0x1.f2ea5d753ffedp-1, 0x1.cc4215f56d583p-55, 0x1.cc0a6588289a3p-3, -0x1.868d09bc87c6bp-57},
     {0x1.f20073086649fp-1, 0x1.b940416c1984bp-56, 0x1.db9e15fb5a5dp-3, -0x1.32e20d6cc6fc2p-57},
     {0x1.f10ec09c5873bp-1, 0x1.d9072762c1283p-55, 0x1.eb2a57f8ae5a3p-3, -0x1.0be06af572cebp-57},
     {0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55, 0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57},
     {0x1.ef141300d2f26p-1, -0x1.2aa1b08ded372p-55, 0x1.0515cbf65155cp-2, -0x1.9b8c29dfd8ec7p-56},
     {0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59, 0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56},
     {0x1.ecfa744d5efa1p-1, -0x1.56d0a4af541dp-58, 0x1.14861aa94ddebp-2, -0x1.be881b5b615a4p-57},
     {0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55, 0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56},
     {0x1.eac2061bbaf4fp-1, 0x1.2c1d53e94658dp-57, 0x1.23e52111aaf36p-2, -0x1.4f080334eff18p-56},
     {0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55, 0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57},
     {0x1.e86aebf29a9edp-1, 0x1.9397afdbb58a7p-55, 0x1.3331e94049f87p-2, 0x1.e0cb6b40c302cp-56},
     {0x1.e733ea0193d4p-1, -0x1.6428b3546ce13p-55, 0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63},
     {0x1.e5f54b436e9dp-1, 0x1.7eb0fd02fc8bcp-55, 0x1.426b7e69ee697p-2, -0x1.f09c75705c59fp-56},
     {0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55, 0x1.4a00c9b0f3d2p-2, 0x1.823ba6bb08eadp-56},
     {0x1.e3614b680d6a5p-1, -0x1.27793aa015237p-56, 0x1.5190ecf68a77ap-2, 0x1.b357155eef0f3p-56},
     {0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58, 0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57},
     {0x1.e0af15a03dbcep-1, 0x1.fe8e702771ae6p-58, 0x1.60a1429078775p-2, 0x1.b1fd80ba89133p-58},
     {0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55, 0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56},
     {0x1.ddded50f228d6p-1, -0x1.e80c8d42ba2bfp-57, 0x1.6f9b8e33a0255p-2, 0x1.42bc14ee9da0dp-56},
     {0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58, 0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57},
     {0x1.daf0b6b888e83p-1, 0x1.a249e2b5e5ceap-55, 0x1.7e7ee03c86d4ep-2, -0x1.b63bcdabf5af2p-56},
     {0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55, 0x1.85e7a12826949p-2, 0x1.8a40e9b5facep-56},
     {0x1.d7e4e97e17b4ap-1, -0x1.3b770352bed94p-57, 0x1.8d4a4a774992fp-2, 0x1.44a02ea766326p-56},
     {0x1.d653f073e404p-1, -0x1.76236434bec37p-55, 0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56},
     {0x1.d4bb9e1c619ep-1, 0x1.f34bb77858f61p-55, 0x1.9bfce02e8051p-2, 0x1.09e39a320b0a4p-56},
     {0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56, 0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58},
     {0x1.d1750727d94fp-1, 0x1.0d52b1ec1a48ep-55, 0x1.aa95b63a09277p-2, -0x1.6293eb13c0381p-57},
     {0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55, 0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56},
     {0x1.ce115909a82e5p-1, 0x1.1f139bb31109ap-55, 0x1.b913e30dbac43p-2, -0x1.e38ad2f6c3ff1p-56},
     {0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57, 0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57},
     {0x1.ca90c9fc67d0bp-1, -0x1.46a81485e3462p-57, 0x1.c7767ec7fd19ep-2, -0x1.eb14d1a3d5826p-58},
     {0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56, 0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57},
     {0x1.c6f39208be53bp-1, -0x1.741dbfbaadb42p-55, 0x1.d5bca34047661p-2, 0x1.28a44a75fc29cp-56},
     {0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa88p-57, 0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56},
     {0x1.c339eb01ddd81p-1, -0x1.caaf5ee82c5cp-55, 0x1.e3e56c1582a69p-2, -0x1.0a4821099f88fp-58},
     {0x1.c1528065b7d5p-1, -0x1.892111312e828p-55, 0x1.eaee8744b05fp-2, -0x1.789b43c9b027dp-58},
     {0x1.bf641081e7536p-1, 0x1.b7bd71628a9a1p-55, 0x1.f1eff6bc4f97bp-2, 0x1.17212f8a7525cp-56},
     {0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56, 0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58},
     {0x1.bb723fe630f32p-1, 0x1.72bd2452d0a39p-56, 0x1.ffdb628d2f57ap-2, 0x1.f4a992e905b6ap-57},
     {0x1.b96eeef58840ep-1, 0x1.45a3cc78fadep-58, 0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55},
     {0x1.b764b84b704c2p-1, -0x1.f5848c21b389bp-55, 0x1.06d3686946e5bp-1, 0x1.3f5ae4538ff1bp-55},
     {0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58, 0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55},
     {0x1.b33bba89c8948p-1, 0x1.ea6a51d1f6ca9p-55, 0x1.0da8b26b5672ep-1, -0x1.a58def0bee909p-55},
     {0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56, 0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55},
     {0x1.aef78930bd275p-1, -0x1.f836279746f94p-56, 0x1.146d21f8b7f82p-1, 0x1.bf9535e2739a8p-56},
     {0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55, 0x1.17c8e5f2eedbp-1, 0x1.35e57102e2488p-57},
     {0x1.aa98688308913p-1, -0x1.b83d607cd5072p-63, 0x1.1b204acb02fddp-1, -0x1.f190c70cbb5fep-58},
     {0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57, 0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56},
     {0x1.a61e9e72586afp-1, 0x1.58330e2fd453fp-55, 0x1.21c1c1b0394cfp-1, 0x1.e5b324b23aa31p-58},
     {0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55, 0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56},
     {0x1.a18a729aee445p-1, 0x1.95e25736c0357p-60, 0x1.28511c917a067p-1, -0x1.01df1d9a16b7p-55},
     {0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55, 0x1.2b91dea88421ep-1, -0x1.fa371db216abp-55},
     {0x1.9cdc2e3f25e5cp-1, 0x1.3f99112993f62p-55, 0x1.2ecdf279a3082p-1, 0x1.d3557e0e7e37ep-55},
     {0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55, 0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55},
     {0x1.98141c42e131p-1, 0x1.d1ff80488f08dp-55, 0x1.3537db9be0367p-1, 0x1.b327e7af040fp-57},
     {0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55, 0x1.386597456282bp-1, -0x1.10fada93b07a8p-56},
     {0x1.93328926d9e92p-1, -0x1.bb77003600cdap-55, 0x1.3b8e715a2840ap-1, -0x1.97653a7d2f07ap-56},
     {0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56, 0x1.3eb25d36cd53ap-1, -0x1.be570e1570fcp-58},
     {0x1.8e37c303d9ad1p-1, -0x1.463a4b53d4bf8p-57, 0x1.41d14e4ba679p-1, 0x1.4608fd287ecf5p-55},
     {0x1.8bb105a5dc9p-1, 0x1.863e03e9474c1p-55, 0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55},
     {0x1.89241985d871fp-1, 0x1.c48d9c413ed84p-55, 0x1.48000e431159fp-1, -0x1.b194a7463ed1p-55},
     {0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56, 0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61},
     {0x1.83f7dde701cap-1, -0x1.152cf609bc6e8p-59, 0x1.4e1a4e54ed51bp-1, -0x1.a492f89b7c76ap-55},
     {0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57, 0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55},
     {0x1.7eb362eaa1488p-1, 0x1.a1d65a4a5959fp-58, 0x1.541facddbb724p-1, 0x1.232c28520d391p-56},
     {0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57, 0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58},
     {0x1.7956fcd7f6543p-1, -0x1.ab276e9d45ae4p-55, 0x1.5a0fc98813a12p-1, -0x1.d82e2b7d4227bp-55},
     {0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57, 0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55},
     {0x1.73e30174efba1p-1, -0x1.5d3ae3d94ad5fp-57, 0x1.5fea4552a9e57p-1, 0x1.0b6cef7ee20b7p-55},
     {0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55, 0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55},
     {0x1.6e57c800cf55ep-1, 0x1.60286dedbd0a6p-55, 0x1.65aec2963e755p-1, 0x1.126f96b71053cp-55},
     {0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56, 0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55},
     {0x1.68b5a92eb6253p-1, -0x1.9a91ad985f89cp-55, 0x1.6b5ce50b7821ap-1, -0x1.5d5158f702e0fp-57},
     {0x1.65dc1fdeb8cbap-1, -0x1.97c1b47337c77p-58, 0x1.6e2b77c40bde1p-1, -0x1.0e729857fad53p-56},
     {0x1.62fcff20191c7p-1, 0x1.d9143895756efp-57, 0x1.70f451d0a8c4p-1, 0x1.97ede3885770dp-57},
     {0x1.6018526f563dfp-1, 0x1.46ca5e0e432dp-55, 0x1.73b7680dea578p-1, -0x1.2248306dc12a2p-56},
     {0x1.5d2e255f1f17ap-1, 0x1.0314104c8892bp-55, 0x1.7674af6f7b524p-1, 0x1.e9d3f94ac84a8p-56},
     {0x1.5a3e839824077p-1, 0x1.428aa2759be62p-55, 0x1.792c1d0041d52p-1, -0x1.abf05eeb354ebp-55},
     {0x1.574978d8e83f2p-1, 0x1.f4714af282d23p-55, 0x1.7bdda5e28b3c2p-1, 0x1.ad1197ccd0392p-59},
     {0x1.544f10f592ca5p-1, -0x1.e7ae8e6c7a62fp-55, 0x1.7e893f5037959p-1, 0x1.0eefbaa650c4cp-55},
     {0x1.514f57d7bf3dap-1, 0x1.47a108073c259p-56, 0x1.812ede9ae4ba4p-1, -0x1.7830adf402ddap-55},
     {0x1.4e4a597e4e10ep-1, 0x1.ccd992849f6c8p-56, 0x1.83ce792c1906ep-1, -0x1.f3899682b4a7dp-56},
     {0x1.4b4021fd34a33p-1, -0x1.ee903cecc18cbp-55, 0x1.866804856db62p-1, 0x1.407b4e7476623p-57},
     {0x1.4830bd7d4ceb3p-1, 0x1.df77ff20d5448p-55, 0x1.88fb7640b8da2p-1, -0x1.49987c11efaa3p-55},
     {0x1.451c383c24d43p-1, -0x1.54b060ea42adep-55, 0x1.8b88c41036f4ep-1, -0x1.d1be754db84c3p-57},
     {0x1.42029e8bcd474p-1, 0x1.995705e2a2526p-55, 0x1.8e0fe3beb42f8p-1, 0x1.324c55de9ed0bp-55},
     {0x1.3ee3fcd2a8e3cp-1, 0x1.c99ab27a9e083p-55, 0x1.9090cb2fb52efp-1, -0x1.ca9146d0ee90bp-57},
     {0x1.3bc05f8b3a656p-1, 0x1.dab7124aa8c6dp-55, 0x1.930b705f9f85ap-1, -0x1.09ae60f413f4p-61},
     {0x1.3897d343f2ba6p-1, 0x1.56f3b760fd493p-55, 0x1.957fc963e1c22p-1, 0x1.c0b2a452022bcp-57},
     {0x1.356a649efec9dp-1, -0x1.500caf33eb802p-60, 0x1.97edcc6b1b193p-1, 0x1.93523ce2c8213p-55},
     {0x1.3238205214eaep-1, 0x1.d2e14ce85b602p-56, 0x1.9a556fbd42ab5p-1, 0x1.293888df1395ap-57},
     {0x1.2f011326420e4p-1, 0x1.8e30efe9e96c2p-56, 0x1.9cb6a9bbce64bp-1, -0x1.4f3e7a32f8d0cp-56},
     {0x1.2bc549f7b699dp-1, 0x1.accb96b8461bap-56, 0x1.9f1170e1d9777p-1, -0x1.c20c7e8cbc686p-55},
     {0x1.2884d1b592f81p-1, -0x1.099bbe3a4f76bp-55, 0x1.a165bbc44a6f1p-1, -0x1.25d120e45579ap-55},
     {0x1.253fb761b3db8p-1, 0x1.8279ca90e0f2ap-55, 0x1.a3b38111f8dcep-1, -0x1.10fef1d4aac33p-57},
     {0x1.21f608107e37ap-1, -0x1.0a3f22ad6358p-55, 0x1.a5fab793d29c8p-1, 0x1.7482b1e8e6d85p-55},
     {0x1.1ea7d0e8aaeeep-1, 0x1.53cf9f0da2529p-55, 0x1.a83b562d00b03p-1, 0x1.ab8188d35cf69p-55},
     {0x1.1b551f2312386p-1, 0x1.a85cdf15867a6p-55, 0x1.aa7553db0bb41p-1, -0x1.ddb562ca148f2p-56},
     {0x1.17fe000a76bc4p-1, 0x1.c41b20d1c6724p-58, 0x1.aca8a7b5ffe7dp-1, 0x1.c246df8245942p-55},
     {0x1.14a280fb5068cp-1, -0x1.b71edcc9344bcp-55, 0x1.aed548f090ceep-1, 0x1.06374f484e288p-59},
     {0x1.1142af6397007p-1, -0x1.5c867074a3aaap-55, 0x1.b0fb2ed83c651p-1, 0x1.e74899d302ab4p-60},
     {0x1.0dde98c28c628p-1, -0x1.b0e8e5bebb55bp-55, 0x1.b31a50d56de8fp-1, -0x1.4d46c15ba8ea7p-55},
     {0x1.0a764aa8868dap-1, -0x1.a031c4f221acfp-56, 0x1.b532a66ba039dp-1, 0x1.b34807f7101eep-55},
     {0x1.0709d2b6b95eep-1, -0x1.71cc4ee678c32p-55, 0x1.b74427397fca2p-1, 0x1.da351af253ee4p-55},
     {0x1.03993e9f000ccp-1, 0x1.c46f37b5a69b2p-55, 0x1.b94ecaf90c246p-1, -0x1.ddc6cac9b5615p-58},
     {0x1.00249c23a6603p-1, -0x1.9b0cfbef87821p-57, 0x1.bb52897fb9032p-1, 0x1.953ad2e7b7f06p-55},
     {0x1.f957f22e6355fp-2, -0x1.e684d51f8c8ddp-56, 0x1.bd4f5abe8efb7p-1, 0x1.0882439f62e39p-56},
     {0x1.f25ec6b852fc2p-2, 0x1.445cbca9a80a8p-56, 0x1.bf4536c24bb85p-1, 0x1.97632053703fp-55},
     {0x1.eb5dd1c9c03f2p-2, -0x1.207753e5ca7c1p-56, 0x1.c13415b381c8p-1, 0x1.5202b6ee5f0cbp-55},
     {0x1.e4552f6675828p-2, -0x1.027885c508dc9p-56, 0x1.c31befd6b7f98p-1, -0x1.767b85f1a5287p-55},
     {0x1.dd44fbb0f2f2ap-2, -0x1.76190894417b8p-56, 0x1.c4fcbd8c884a5p-1, 0x1.02819c247998p-55},
     {0x1.d62d52e9fdfa9p-2, 0x1.f6eae4ae67d35p-58, 0x1.c6d67751be646p-1, 0x1.d163b7b4fe389p-56},
     {0x1.cf0e517030415p-2, 0x1.df6b6d5f04989p-56, 0x1.c8a915bf75aa7p-1, 0x1.4813713bc3048p-56},
     {0x1.c7e813bf862f7p-2, 0x1.909f60366377fp-56, 0x1.ca74918b36d3dp-1, -0x1.01b062b75945ep-55},
     {0x1.c0bab670ecff4p-2, 0x1.645729acd588ap-56, 0x1.cc38e38715161p-1, -0x1.2b5b7581d373fp-62},
     {0x1.b9865639d0596p-2, -0x1.931bd06786cb9p-56, 0x1.cdf604a1cadcep-1, -0x1.6b50757f2fa4p-56},
     {0x1.b24b0feba77fp-2, -0x1.1ade5cb863719p-56, 0x1.cfabede6d60eep-1, -0x1.2ffc3a095d6fp-56},
     {0x1.ab09007382047p-2, 0x1.14a41d3d11354p-57, 0x1.d15a987e93dfcp-1, 0x1.7d89c8d349c8p-55},
     {0x1.a3c044d9941cfp-2, -0x1.53ce634d601b8p-56, 0x1.d301fdae5c2edp-1, 0x1.d977b6405c5dap-55},
     {0x1.9c70fa40c279dp-2, -0x1.6346cef9b5fa7p-58, 0x1.d4a216d89c717p-1, 0x1.d4810b29c8736p-55},
     {0x1.951b3de62dbf5p-2, 0x1.e9496d9aff337p-56, 0x1.d63add7cf2297p-1, 0x1.3ce8111055821p-58},
     {0x1.8dbf2d20bd903p-2, 0x1.0ce77f57be8cbp-56, 0x1.d7cc4b3844e67p-1, 0x1.3f6e971be3f02p-55},
     {0x1.865ce560ab321p-2, -0x1.1e7ebcf783872p-63, 0x1.d95659c4dfd27p-1, 0x1.8b8af81ab5dabp-55},
     {0x1.7ef4842f0bccdp-2, 0x1.83529407722f1p-56, 0x1.dad902fa8ac87p-1, 0x1.ea5e370875907p-58},
     {0x1.7786272d5a468p-2, 0x1.e271c29b41be3p-57, 0x1.dc5440cea2f54p-1, 0x1.5f6a8d4193ecdp-55},
     {0x1.7011ec1500bd6p-2, 0x1.21c45557ddc22p-56, 0x1.ddc80d5433024p-1, -0x1.5a6ac4bf29104p-55},
     {0x1.6897f0b6e1a29p-2, 0x1.006c482bad1cbp-58, 0x1.df3462bc0ac8dp-1, -0x1.367f811f38239p-55},
     {0x1.611852fae0769p-2, -0x1.71272938d7ae8p-57, 0x1.e0993b54d68f6p-1, -0x1.f26cc0d6a7cecp-58},
     {0x1.599330df6a29ep-2, 0x1.e9889a89b5593p-58, 0x1.e1f6918b35ce9p-1, 0x1.2aa8769b854d8p-56},
     {0x1.5208a878fd239p-2, 0x1.c83eff91c5e12p-58, 0x1.e34c5fe9d17ebp-1, 0x1.f2ef95683b7d1p-61},
     {0x1.4a78d7f1b0ef4p-2, 0x1.bdc37c97734c9p-56, 0x1.e49aa11971edp-1, 0x1.cea8b9ba5d799p-55},
     {0x1.42e3dd88bd952p-2, -0x1.353a9f74bf255p-57, 0x1.e5e14fe11418cp-1, 0x1.f26492c1c25ap-57},
     {0x1.3b49d792029cfp-2, -0x1.09a10dc59eb75p-56, 0x1.e7206725fe96fp-1, -0x1.3b6c955a5bfa6p-55},
     {0x1.33aae4758dbefp-2, -0x1.d058881847909p-57, 0x1.e857e1ebd5fd5p-1, -0x1.9d8e945823d2ap-56},
     {0x1.2c0722af2143bp-2, -0x1.60c9fae68afb8p-61, 0x1.e987bb54b0d3dp-1, 0x1.e5972f64ee59ap-55},
     {0x1.245eb0cdba154p-2, -0x1.c4555428fdfb4p-57, 0x1.eaafeea12b0c4p-1, 0x1.d7af5fa4a5c74p-57},
     {0x1.1cb1ad7315834p-2, 0x1.99b2407e27facp-57, 0x1.ebd0773078ff9p-1, 0x1.832c493f96cdbp-57},
     {0x1.1500375336bc5p-2, 0x1.9a39da062c982p-57, 0x1.ece9508079f14p-1, 0x1.2b2c513ff0cf6p-55},
     {0x1.0d4a6d33ebfdfp-2, 0x1.87ce8ac3ca544p-56, 0x1.edfa762dca17dp-1, -0x1.8f2576985043fp-57},
     {0x1.05906dec537dap-2, 0x1.12c3f77448473p-61, 0x1.ef03e3f3d42a2p-1, 0x1.0572b0573c404p-59},
     {0x1.fba4b0c8c018cp-3, 0x1.faab193d39767p-61, 0x1.f00595ace272p-1, -0x1.a9e1dbb927954p-55},
     {0x1.ec209728baee8p-3, -0x1.c4601d778aa03p-58, 0x1.f0ff87522f62cp-1, -0x1.fd676d1225f8cp-55},
     {0x1.dc94cd08e94c7p-3, -0x1.a442bdfda9409p-57, 0x1.f1f1b4fbf5b47p-1, -0x1.59a50daf183afp-55},
     {0x1.cd0190985ef77p-3, -0x1.11be2ffbeed45p-58, 0x1.f2dc1ae18002ep-1, -0x1.be7521dc7c74p-58},
     {0x1.bd672023f8ed6p-3, 0x1.50a8da416fbd9p-57, 0x1.f3beb55937f07p-1, 0x1.066a751243567p-55},
     {0x1.adc5ba156432p-3, -0x1.6c8ed88c3e7a8p-60, 0x1.f49980d8b4cc7p-1, -0x1.881ca7411b5f8p-56},
     {0x1.9e1d9cf224286p-3, -0x1.1764ba2ecb2c6p-59, 0x1.f56c79f4c9bc9p-1, 0x1.748799a828965p-62},
     {0x1.8e6f075a987d6p-3, 0x1.a57e7fd1918d8p-62, 0x1.f6379d619369dp-1, 0x1.6b296ac1928abp-55},
     {0x1.7eba380902a67p-3, -0x1.688a9c5c87ee8p-58, 0x1.f6fae7f2852ffp-1, 0x1.bff352db569cfp-58},
     {0x1.6eff6dd08af8dp-3, -0x1.1bb80ce3b15c7p-57, 0x1.f7b6569a75cf8p-1, -0x1.14cbbb7799b36p-56},
     {0x1.5f3ee79c455d5p-3, -0x1.85d57f4bc220fp-60, 0x1.f869e66baba2ap-1, 0x1.682bd8ff6b69cp-56},
     {0x1.4f78e46e35a46p-3, -0x1.82bbe6c49f2bp-59, 0x1.f9159497e853fp-1, 0x1.66c77a4219a37p-56},
     {0x1.3fada35e537e3p-3, 0x1.b178d16f7aa74p-57, 0x1.f9b95e7074176p-1, 0x1.92a24bea52d3fp-56},
     {0x1.2fdd63998e1b6p-3, 0x1.09edc7d2bed7dp-58, 0x1.fa55416628652p-1, 0x1.c8aa2f23a4669p-55},
     {0x1.20086460cf795p-3, -0x1.9981fcf48c206p-59, 0x1.fae93b097a364p-1, 0x1.aea3fbd887df7p-55},
     {0x1.102ee507ff5fp-3, -0x1.77ec7eee89a9bp-57, 0x1.fb75490a83c2cp-1, 0x1.d9fbeed39ae46p-55},
     {0x1.005124f5060dbp-3, -0x1.a948f21154792p-57, 0x1.fbf969390dc14p-1, 0x1.b4b638645dd7ep-60},
     {0x1.e0dec73d9d533p-4, 0x1.698b2d527d376p-59, 0x1.fc7599849827bp-1, 0x1.feee53c5da7cfp-56},
     {0x1.c113c11892bd5p-4, 0x1.ce3b4b28148b9p-60, 0x1.fce9d7fc626d9p-1, -0x1.3813d774b4301p-57},
     {0x1.a141b6a6da89dp-4, 0x1.dd0de04944ab6p-58, 0x1.fd5622cf734eap-1, 0x1.576f5c33de713p-55},
     {0x1.8169273074124p-4, 0x1.be361b0616c12p-58, 0x1.fdba784ca00f1p-1, 0x1.faf30ad6c4264p-55},
     {0x1.618a921772ba3p-4, -0x1.2e89936f086fap-58, 0x1.fe16d6e2934p-1, -0x1.53fdcb5496323p-55},
     {0x1.41a676d600677p-4, 0x1.a25e5f3bf0f23p-59, 0x1.fe6b3d1fd304bp-1, -0x1.986524e28cd62p-55},
     {0x1.21bd54fc5f9a7p-4, 0x1.0fcb936b1ce7ep-58, 0x1.feb7a9b2c6d8bp-1, -0x1.0c8f40129a886p-56},
     {0x1.01cfac2eed2d9p-4, -0x1.832dd93337c0dp-58, 0x1.fefc1b69bcd62p-1, -0x1.baf71ed388c85p-57},
     {0x1.c3bbf8484388ap-5, -0x1.52bb3d8120de5p-59, 0x1.ff389132ee7c6p-1, 0x1.400f472356ae9p-55},
     {0x1.83d1894525e4cp-5, -0x1.ce039a47ee16fp-59, 0x1.ff6d0a1c84f76p-1, -0x1.dfc688907e8c7p-55},
     {0x1.43e10afde8436p-5, -0x1.fc499d21a932p-60, 0x1.ff9985549ce69p-1, 0x1.57aa6cfbfc93dp-55},
     {0x1.03eb7d342e80ep-5, -0x1.0408deb73764p-60, 0x1.ffbe022949a51p-1, -0x1.4d777f5797695p-55},
     {0x1.87e3bf7bb4f99p-6, 0x1.4aa5c3ca7c944p-61, 0x1.ffda80089810bp-1, -0x1.e60e93f33d826p-56},
     {0x1.07ea650219875p-6, -0x1.0744179624824p-62, 0x1.ffeefe8090d24p-1, -0x1.76f61ed9ac801p-56},
     {0x1.0fd9d5c093df5p-7, -0x1.50076d7383a18p-64, 0x1.fffb7d3f3a253p-1, -0x1.2d4934e6c1f3dp-56},
     {0x1.fb5442e104a91p-12, 0x1.879e86615772dp-67, 0x1.fffffc12991f8p-1, 0x1.9e2c755f587f3p-57},
     {-0x1.e049a1f9ed9acp-8, 0x1.3baca337c3dfp-63, 0x1.fffc7ae8b279cp-1, -0x1.1fa8b32bcbba5p-55},
     {-0x1.f020837ef1fd1p-7, -0x1.b844330843145p-61, 0x1.fff0f9cf8ad6dp-1, -0x1.94499c0ea1419p-55},
     {-0x1.780a3ac0ba58bp-6, 0x1.d5e43e408abb2p-63, 0x1.ffdd78f5268bfp-1, 0x1.f41fc70ae37ddp-56},
     {-0x1.f7fe539b0612ap-6, 0x1.04559a1d20271p-63, 0x1.ffc1f8a788e8dp-1, -0x1.71b49f44a9977p-55},
     {-0x1.3bf5463f51aefp-5, -0x1.68c52354db1f8p-61, 0x1.ff9e7954b2ff2p-1, -0x1.f7be6f7dd590cp-55},
     {-0x1.7be672ddac9e2p-5, 0x1.c027dfb874729p-60, 0x1.ff72fb8aa1eaep-1, 0x1.bcde49aa90ec3p-58},
     {-0x1.bbd1afe4369efp-5, 0x1.50fbc01ce6562p-59, 0x1.ff3f7ff74c9a7p-1, -0x1.10dae3aca52fep-55},
     {-0x1.fbb5fda650d0dp-5, 0x1.1de67d56531c9p-62, 0x1.ff040768a1167p-1, -0x1.af800251db492p-55},
     {-0x1.1dc92e498cadep-4, 0x1.d73fca65fcbf7p-61, 0x1.fec092cc814a4p-1, -0x1.efcb3d6b8a0c5p-56},
     {-0x1.3db2e69cb4d93p-4, 0x1.5e473f5c35b93p-60, 0x1.fe752330bf4c7p-1, 0x1.622c9b15594e8p-56},
     {-0x1.5d97a825ea2aap-4, -0x1.72c8c2a1b0d92p-58, 0x1.fe21b9c319278p-1, 0x1.8ac14da77e504p-59},
     {-0x1.7d76f3525103cp-4, -0x1.00dc0904b749bp-60, 0x1.fdc657d13422cp-1, 0x1.984bc1887fe6ap-55},
     {-0x1.9d5048a4e731fp-4, 0x1.e634c167d09d4p-60, 0x1.fd62fec8978cp-1, 0x1.eb95c7f30ae82p-58},
     {-0x1.bd2328b881e1fp-4, 0x1.37883ffb7931dp-58, 0x1.fcf7b036a7013p-1, -0x1.0a38c5dff70cep-55},
     {-0x1.dcef1441cb33cp-4, -0x1.f2bc7445c5208p-58, 0x1.fc846dc89c3afp-1, 0x1.75931f07e378ap-55},
     {-0x1.fcb38c113f679p-4, -0x1.996d3460915cap-59, 0x1.fc09394b8057ep-1, -0x1.e3af93491fd9bp-56},
     {-0x1.0e38088a94cd6p-3, -0x1.4e962c086eb87p-60, 0x1.fb8614ac24a81p-1, -0x1.d6ef61a51c077p-55},
     {-0x1.1e12122dd0073p-3, 0x1.5f0c27a69cb69p-57, 0x1.fafb01f71afa1p-1, -0x1.8f54c72d04061p-57},
     {-0x1.2de7a38a3ff6fp-3, 0x1.054bfdacd158ep-59, 0x1.fa680358ad68ap-1, 0x1.89f16c1748c9ap-55},
     {-0x1.3db87d49b447bp-3, 0x1.5992e7d7b0fa3p-58, 0x1.f9cd1b1cd5a99p-1, -0x1.ffcf4c8b2eb42p-55},
     {-0x1.4d846028db121p-3, 0x1.bba49b9aa9e48p-57, 0x1.f92a4baf33dd9p-1, -0x1.f9b3f511adfccp-55},
     {-0x1.5d4b0cf83de94p-3, 0x1.4330b6240d926p-58, 0x1.f87f979b04e22p-1, -0x1.b50b7f2816cd2p-55},
     {-0x1.6d0c449d3e98ap-3, -0x1.623c28c417034p-58, 0x1.f7cd018b18246p-1, -0x1.c06b85582fc39p-56},
     {-0x1.7cc7c813138ddp-3, -0x1.770699a34847fp-58, 0x1.f7128c49c4f5ep-1, 0x1.efd5972f19cedp-55},
     {-0x1.8c7d586bc3eb8p-3, 0x1.0351f98860fp-57, 0x1.f6503ac0df637p-1, -0x1.23f19cce4f093p-55},
     {-0x1.9c2cb6d12340fp-3, 0x1.470dbde8f64e1p-60, 0x1.f5860ff9ac8d6p-1, 0x1.a7475354ef5fap-55},
     {-0x1.abd5a485cce28p-3, -0x1.ebfb11995e71ep-62, 0x1.f4b40f1cd6831p-1, 0x1.98c5d3c1c9353p-55},
     {-0x1.bb77e2e61edecp-3, -0x1.1bdb770e7b483p-58, 0x1.f3da3b725f9fdp-1, 0x1.ea4b3b7b2200ep-57},
     {-0x1.cb133369348ccp-3, 0x1.21294243d461p-58, 0x1.f2f89861956bp-1, 0x1.562428f40371ep-55},
     {-0x1.daa757a1e0af3p-3, 0x1.556a4d3d0dc13p-60, 0x1.f20f297102fbp-1, 0x1.ebf417c3a5111p-60},
     {-0x1.ea34113fa728fp-3, 0x1.abd498353e0e9p-57, 0x1.f11df24662dadp-1, -0x1.09b7c1ab8f94bp-56},
     {-0x1.f9b9220fb63e7p-3, -0x1.2cf226501925fp-59, 0x1.f024f6a690735p-1, 0x1.6f8d1675f9426p-60},
     {-0x1.049b25feefb08p-2, 0x1.8dc8aaa7afd48p-56, 0x1.ef243a7578f7dp-1, 0x1.a85ba2a25daap-55},
     {-0x1.0c55a88ac7bf5p-2, -0x1.78de8991c517bp-56, 0x1.ee1bc1b60bd67p-1, -0x1.bdc5ea01871c8p-58},
     {-0x1.140bf9c1636a7p-2, 0x1.4fbce747bfd47p-58, 0x1.ed0b908a2aac3p-1, -0x1.4ece5211b2c6ap-56},
     {-0x1.1bbdfac9881fcp-2, -0x1.b29d0990c9a6cp-60, 0x1.ebf3ab3298bdbp-1, -0x1.7ef55564329f7p-55},
     {-0x1.236b8cdb3c016p-2, -0x1.78012a53d1d1dp-57, 0x1.ead4160ee9f4p-1, -0x1.35f5475b34ef5p-55},
     {-0x1.2b14914041055p-2, 0x1.f9d7f14d69d5cp-56, 0x1.e9acd59d715e7p-1, -0x1.572a5a1b65e8fp-55},
     {-0x1.32b8e9548fce1p-2, 0x1.3fc0930cc38b6p-56, 0x1.e87dee7b2f393p-1, -0x1.06241f0ee831p-59},
     {-0x1.3a587686d23aep-2, -0x1.26ab379b5ec32p-56, 0x1.e7476563be797p-1, 0x1.1afe3530279ecp-55},
     {-0x1.41f31a58ddacep-2, 0x1.2414526a710bbp-56, 0x1.e6093f3141defp-1, -0x1.ea15dc328832dp-60},
     {-0x1.4988b6602cff4p-2, -0x1.5d8960f95b361p-56, 0x1.e4c380dc508b6p-1, 0x1.776ac288eea84p-57},
     {-0x1.51192c465a31bp-2, -0x1.053ee416dfe5ap-56, 0x1.e3762f7be2204p-1, -0x1.0272412ab7375p-55},
     {-0x1.58a45dc997c16p-2, -0x1.d93821d270aafp-57, 0x1.e22150453a62dp-1, -0x1.accccfab96e4ap-56},
     {-0x1.602a2cbd29b05p-2, 0x1.a624307d847bap-56, 0x1.e0c4e88bd4673p-1, 0x1.e362a8ab5cb05p-56},
     {-0x1.67aa7b09de37ep-2, 0x1.50f9003bfa293p-56, 0x1.df60fdc14d428p-1, -0x1.91c0c8644869cp-58},
     {-0x1.6f252aae8625bp-2, 0x1.ae75f52c15a19p-57, 0x1.ddf595754e444p-1, -0x1.4ce8990cb150ep-56},
     {-0x1.769a1dc06ce01p-2, 0x1.ef9ce5fe0925ep-56, 0x1.dc82b55576b7ep-1, -0x1.04d2dcbbc582ep-58},
     {-0x1.7e09366bd0109p-2, -0x1.5ca59e31b748cp-56, 0x1.db08632d452e4p-1, 0x1.e3245f0df08dbp-56},
     {-0x1.857256f456f34p-2, 0x1.d23e6adeee8fep-57, 0x1.d986a4e6004fcp-1, 0x1.8f84a14263dbap-56},
     {-0x1.8cd561b589476p-2, -0x1.acf78510604dap-59, 0x1.d7fd80869f372p-1, -0x1.c342d6d256f85p-57},
     {-0x1.9432392345e1ap-2, 0x1.043f78edf88cp-56, 0x1.d66cfc33b155bp-1, -0x1.add3f5567799cp-55},
     {-0x1.9b88bfca38dc2p-2, 0x1.b57bf56b8c1cdp-56, 0x1.d4d51e2f45e11p-1, 0x1.93008cb0963e1p-55},
     {-0x1.a2d8d8505163cp-2, 0x1.2700bd1a573d9p-58, 0x1.d335ecd8d2cb4p-1, 0x1.61e4cdc7e3c56p-58},
     {-0x1.aa22657537205p-2, 0x1.6f3341d4d1235p-56, 0x1.d18f6ead1b446p-1, -0x1.02a3dbf3bffb2p-56},
     {-0x1.b1654a12bf359p-2, 0x1.7e5326a5a69cap-56, 0x1.cfe1aa4615c8p-1, -0x1.953e7ad9b746dp-55},
     {-0x1.b8a1691d60dbep-2, -0x1.55b4b2c2c830fp-57, 0x1.ce2ca65ad1b52p-1, 0x1.08488e52e3a3ap-55},
     {-0x1.bfd6a5a4a98e5p-2, 0x1.3e1e84a03f33bp-56, 0x1.cc7069bf5c724p-1, -0x1.ee46de33681fep-57},
     {-0x1.c704e2d3b0cbfp-2, 0x1.0908c2140ecf5p-60, 0x1.caacfb64a61cdp-1, -0x1.fbf52442206c4p-56},
     {-0x1.ce2c03f18b6bbp-2, 0x1.3099b07df17acp-58, 0x1.c8e2625865c5cp-1, -0x1.9d63c076cc0fdp-58},
     {-0x1.d54bec61be7fap-2, 0x1.0570febee5e12p-57, 0x1.c710a5c4fd3aap-1, 0x1.400e4401e60c2p-56},
     {-0x1.dc647fa4b1c6dp-2, -0x1.840e25e7d6defp-61, 0x1.c537ccf15c5c2p-1, -0x1.7dbb17628b6b8p-56},
     {-0x1.e375a15821ab9p-2, -0x1.a0e030d758208p-59, 0x1.c357df40e4024p-1, -0x1.f162bd32468fep-56},
     {-0x1.ea7f353790cc5p-2, 0x1.041e49b910fa7p-56, 0x1.c170e433486fp-1, -0x1.83bc5f38b24bep-55},
     {-0x1.f1811f1cb90d6p-2, 0x1.b62f5511819bp-58, 0x1.bf82e364734f7p-1, 0x1.99b483567bccap-55},
     {-0x1.f87b42fffc321p-2, 0x1.f7419ba8d0f78p-56, 0x1.bd8de48c654c6p-1, -0x1.5a82e59be058p-55},
     {-0x1.ff6d84f8d3facp-2, -0x1.b3aa6bb754ef4p-59, 0x1.bb91ef7f1729ep-1, 0x1.ba36b4a8034e5p-59},
     {-0x1.032be49f20e39p-1, -0x1.560fc1bf5f893p-55, 0x1.b98f0c2c5a78p-1, -0x1.79e502fc60738p-55},
     {-0x1.069cfa139edcfp-1, -0x1.083a630b6a799p-55, 0x1.b785429fb9d31p-1, 0x1.921830b39e23ap-55},
     {-0x1.0a09f51592ae5p-1, 0x1.1d4daeb8cb544p-55, 0x1.b5749b0058b6p-1, 0x1.1125d643be33bp-58},
     {-0x1.0d72c7f114e12p-1, 0x1.6788abb417645p-55, 0x1.b35d1d90d2dd6p-1, -0x1.d3d716afba31dp-57},
     {-0x1.10d76502de932p-1, 0x1.3c3a22732d15fp-55, 0x1.b13ed2af1b3d5p-1, -0x1.67f4e3deabb83p-55},
     {-0x1.1437beb880035p-1, 0x1.86ca2237fa71ep-56, 0x1.af19c2d45a899p-1, 0x1.60c2b52b9c0aep-55},
     {-0x1.1793c79096dbap-1, -0x1.4e4052d02af6ap-57, 0x1.acedf694cd513p-1, -0x1.2f3bd5e2ad1a1p-56},
     {-0x1.1aeb721b04367p-1, -0x1.4ee940f7119e4p-56, 0x1.aabb769fa1ad3p-1, 0x1.ead5c74acefc3p-55},
     {-0x1.1e3eb0f9225efp-1, 0x1.bf04c2e9a3c43p-57, 0x1.a8824bbed4846p-1, 0x1.515fbcf5d676bp-56},
     {-0x1.218d76ddfa4bap-1, 0x1.a102e501f4a94p-55, 0x1.a6427ed70e63p-1, -0x1.1887a640bb982p-59},
     {-0x1.24d7b68e78d22p-1, 0x1.07ab759c751fap-55, 0x1.a3fc18e77fe87p-1, -0x1.00c5bdce972c3p-55},
     {-0x1.281d62e1a3938p-1, 0x1.6a2cae7608016p-55, 0x1.a1af2309bdca6p-1, -0x1.8b169e843eaf8p-55},
     {-0x1.2b5e6ec0cd9ffp-1, 0x1.f08cf25fae607p-58, 0x1.9f5ba6719c6e9p-1, -0x1.6cd1ef9ab9f9bp-55},
     {-0x1.2e9acd27cbd19p-1, 0x1.151c7b81e0595p-55, 0x1.9d01ac6d0b1b8p-1, 0x1.f2eeb0bef7324p-55},
     {-0x1.31d2712528dcdp-1, -0x1.31ef2a5af61d3p-55, 0x1.9aa13e63eec0fp-1, 0x1.55be78a2b999ap-55},
     {-0x1.35054dda59168p-1, -0x1.664c0a672acb8p-55, 0x1.983a65d7fc58p-1, 0x1.d8dba65860c9p-55},
     {-0x1.3833567bededbp-1, 0x1.336c2d02a42bfp-56, 0x1.95cd2c6492dccp-1, -0x1.b1921b77e6684p-56},
     {-0x1.3b5c7e51c9196p-1, 0x1.9390d314ba7d8p-55, 0x1.93599bbe94e07p-1, -0x1.3b04d8ad394fbp-57},
     {-0x1.3e80b8b74f79p-1, 0x1.c9e5d9481576ep-56, 0x1.90dfbdb441b65p-1, 0x1.57d0a52287452p-55},
     {-0x1.419ff91b9ba6dp-1, 0x1.9a10a4b5cbe7ep-55, 0x1.8e5f9c2d0e3a9p-1, 0x1.5dc0da4ffdf4ep-55},
     {-0x1.44ba3301b03b4p-1, 0x1.38237480074cbp-55, 0x1.8bd941297d348p-1, -0x1.2723ea6b150c9p-55},
     {-0x1.47cf5a00a9c0fp-1, -0x1.8072c8e7868e8p-55, 0x1.894cb6c2f7548p-1, -0x1.7fc9054f34dd9p-56},
     {-0x1.4adf61c3f0584p-1, -0x1.e68ce8d1136dfp-55, 0x1.86ba072ba2ceap-1, 0x1.18fbf38b49c19p-55},
     {-0x1.4dea3e0b69097p-1, -0x1.2bc301ec35804p-55, 0x1.84213cae3a92p-1, 0x1.298047b6629bap-55},
     {-0x1.50efe2aba6c51p-1, -0x1.3ec7deb5a9abfp-55, 0x1.818261ade51dep-1, -0x1.08a40679235d1p-55},
     {-0x1.53f0438e1b11bp-1, -0x1.cc581d55534abp-55, 0x1.7edd80a60af5p-1, 0x1.bf16d63b1e42ep-55},
     {-0x1.56eb54b146661p-1, 0x1.4ed8ccf0dd6a4p-55, 0x1.7c32a42a2cb07p-1, -0x1.20b08a4144958p-56},
     {-0x1.59e10a28e82edp-1, 0x1.f53d598593a6cp-57, 0x1.7981d6e5b8b11p-1, -0x1.9fcdb3acf5b7p-57},
     {-0x1.5cd1581e2e7fcp-1, -0x1.487ba97f704eep-58, 0x1.76cb239be0725p-1, 0x1.298b8811c16c4p-56},
     {-0x1.5fbc32cfe56eep-1, 0x1.27071ec2ab553p-55, 0x1.740e95276d7d5p-1, 0x1.aad213ce02d9ep-55},
     {-0x1.62a18e92a6191p-1, -0x1.2b2f5757ebd04p-59, 0x1.714c367a95fddp-1, 0x1.1cd447940a9c4p-55},
     {-0x1.65815fd1054fdp-1, -0x1.a156030f696b6p-55, 0x1.6e84129ed0f95p-1, 0x1.a56bab25774afp-55},
     {-0x1.685b9b0bc1eecp-1, -0x1.ecdcecb1ffbc4p-55, 0x1.6bb634b4aa297p-1, -0x1.c109fff5ea795p-56},
     {-0x1.6b3034d9f2d89p-1, -0x1.4976528b6de57p-55, 0x1.68e2a7f395799p-1, -0x1.7de384322eb53p-55},
     {-0x1.6dff21e9349aap-1, 0x1.719e8cb9aa094p-56, 0x1.660977a9c2294p-1, 0x1.b2540ffcdd35fp-55},
     {-0x1.70c856fdd6b67p-1, 0x1.a18459c4d6abdp-55, 0x1.632aaf3bed93bp-1, 0x1.0637f900540a7p-60},
     {-0x1.738bc8f308906p-1, -0x1.601c1f72a301ep-56, 0x1.60465a25359c6p-1, 0x1.8005b92b3517p-56},
     {-0x1.76496cbb0603p-1, -0x1.d31c5172470c2p-56, 0x1.5d5c83f6eac32p-1, 0x1.d4d266b5f1f4dp-56},
     {-0x1.7901375f4395ep-1, 0x1.442a3b9fc1945p-55, 0x1.5a6d385861debp-1, -0x1.384ee4467f7b3p-55},
     {-0x1.7bb31e009a57bp-1, 0x1.541fc31d208bdp-55, 0x1.57788306c57f6p-1, 0x1.a7131e3be9006p-56},
     {-0x1.7e5f15d7735afp-1, -0x1.6451358937ddap-55, 0x1.547e6fd4e6fadp-1, -0x1.c35ae17b0c2ep-56},
     {-0x1.81051433f2d45p-1, 0x1.e9d51e1b37489p-56, 0x1.517f0aab0f204p-1, 0x1.e88ccffd8faccp-55},
     {-0x1.83a50e7e22d9bp-1, 0x1.0642770241088p-56, 0x1.4e7a5f86ce98p-1, 0x1.9720e5c9d6386p-56},
     {-0x1.863efa361dc25p-1, -0x1.5e50f57769cbap-56, 0x1.4b707a7acdecdp-1, -0x1.ef71ae7061d34p-55},
     {-0x1.88d2ccf438263p-1, -0x1.b2117951c367cp-56, 0x1.486167ae9d417p-1, -0x1.d40182470bca7p-55},
     {-0x1.8b607c692a7cbp-1, 0x1.9caba1946aa6bp-55, 0x1.454d335e83b29p-1, -0x1.60083d3cc57a6p-57},
     {-0x1.8de7fe5e3a598p-1, -0x1.832e65dc4ddacp-63, 0x1.4233e9db4e65bp-1, 0x1.bbb8bea257bafp-59},
     {-0x1.906948b56347dp-1, 0x1.26b777679a478p-57, 0x1.3f15978a1f45fp-1, -0x1.be1f86c7149adp-56},
     {-0x1.92e451697f42p-1, 0x1.6ab1312dafe9ap-59, 0x1.3bf248e43b6f9p-1, 0x1.14ec01c60ca44p-56},
     {-0x1.95590e8e6ec66p-1, 0x1.ea7fd9264db9ap-55, 0x1.38ca0a76d94b2p-1, -0x1.1f3725a47b143p-56},
     {-0x1.97c7765140877p-1, 0x1.03d159432b1fp-55, 0x1.359ce8e2ee587p-1, -0x1.2b440304bf7d6p-60},
     {-0x1.9a2f7ef858b7dp-1, -0x1.587cfaa17e973p-56, 0x1.326af0dcfcab1p-1, -0x1.fd42734161659p-55},
     {-0x1.9c911ee397f09p-1, 0x1.dccae2cd25b04p-56, 0x1.2f342f2ce0181p-1, -0x1.371a9c48bea41p-56},
     {-0x1.9eec4c8c81b17p-1, -0x1.36dc15e9706a8p-58, 0x1.2bf8b0ad9b16fp-1, 0x1.0d1d8efec1985p-57},
     {-0x1.a140fe86627b1p-1, -0x1.489c1d4a84383p-55, 0x1.28b8824d23557p-1, 0x1.e0105ee22a1f4p-56},
     {-0x1.a38f2b7e75819p-1, 0x1.bd5e7c6d218f8p-57, 0x1.2573b10c2dffep-1, 0x1.0cb85186507c5p-56},
     {-0x1.a5d6ca3c09f77p-1, -0x1.8652a38405fap-55, 0x1.222a49fdfbbe5p-1, 0x1.609a13794ac9ap-59},
     {-0x1.a817d1a0a7f0ap-1, -0x1.b1e8809618e03p-56, 0x1.1edc5a482467bp-1, -0x1.a95e73d87132ap-55},
     {-0x1.aa5238a834dcp-1, 0x1.7c216f0164fbep-56, 0x1.1b89ef22626b6p-1, 0x1.938a9475c822dp-58},
     {-0x1.ac85f6691793ep-1, 0x1.eb962bc7b74ap-55, 0x1.183315d65df2ap-1, -0x1.41089cbc8c0afp-55},
     {-0x1.aeb302145c045p-1, -0x1.a9c2e52c1969p-57, 0x1.14d7dbbf77b9ap-1, -0x1.f97c0742af558p-57},
     {-0x1.b0d952f5d6671p-1, -0x1.24d3580cdeb25p-57, 0x1.11784e4a93a26p-1, 0x1.3a73806f9a38ep-58},
     {-0x1.b2f8e0744613fp-1, 0x1.fd578ad7d59b2p-57, 0x1.0e147af5e3011p-1, -0x1.c805dd0450b23p-56},
     {-0x1.b511a21177e5ep-1, -0x1.75f0809e1e829p-55, 0x1.0aac6f50aea35p-1, -0x1.49fd3bc15c939p-55},
     {-0x1.b7238f6a6833ep-1, 0x1.18c9f5970e852p-56, 0x1.074038fb20933p-1, 0x1.daf8883fc0bb1p-56},
     {-0x1.b92ea037645cap-1, -0x1.871f160fb76d5p-55, 0x1.03cfe5a60d96bp-1, 0x1.dced598e82886p-55},
     {-0x1.bb32cc4c2be5cp-1, 0x1.a08c34057163dp-55, 0x1.005b8312be6c6p-1, -0x1.d1a4fe6798fbfp-57},
     {-0x1.bd300b98112c3p-1, -0x1.0e2cbb26ca4edp-55, 0x1.f9c63e25718c7p-2, -0x1.da7d3b28b8de6p-58},
     {-0x1.bf26562619a78p-1, 0x1.76f6150a2ddb4p-61, 0x1.f2cd8f0f1007bp-2, -0x1.fef4265df2f4dp-56},
     {-0x1.c115a41d1dbd3p-1, -0x1.82272e3cff5e9p-56, 0x1.ebcd14c50b586p-2, -0x1.6a5e08f0f3d1ep-57},
     {-0x1.c2fdedbfe825ap-1, -0x1.3445d4d357dc1p-55, 0x1.e4c4eb494350bp-2, -0x1.b306e69cc0ccap-56},
     {-0x1.c4df2b6d54e0cp-1, 0x1.f42713219f479p-55, 0x1.ddb52ebc547f7p-2, 0x1.8b4ca4f49f731p-56},
     {-0x1.c6b955a06fba6p-1, -0x1.6f3e897e09d41p-57, 0x1.d69dfb5d27ae3p-2, -0x1.e8e811f615422p-62},
     {-0x1.c88c64f0925e7p-1, 0x1.73128dfd7171p-56, 0x1.cf7f6d8880e54p-2, 0x1.9661e7be18f19p-56},
     {-0x1.ca58521181fb1p-1, 0x1.3cf58aa86bdfp-58, 0x1.c859a1b88df94p-2, 0x1.c61f886c1543dp-57},
     {-0x1.cc1d15d38c71cp-1, -0x1.6b76b64db6c33p-55, 0x1.c12cb48474a24p-2, -0x1.7eea8e847d17dp-56},
     {-0x1.cddaa923a5161p-1, -0x1.603a028a2d245p-55, 0x1.b9f8c29fe01f5p-2, 0x1.07c2ce67fe5ccp-56},
     {-0x1.cf91050b80f9bp-1, -0x1.6e95eff8e86b2p-55, 0x1.b2bde8da8e685p-2, -0x1.55d4e4dcf3d44p-57},
     {-0x1.d14022b1b2c5bp-1, -0x1.08356a76925d2p-57, 0x1.ab7c441fdceeap-2, 0x1.8488eb6cb6e05p-59},
     {-0x1.d2e7fb59c6201p-1, -0x1.106e2c45a122ep-56, 0x1.a433f17654f04p-2, -0x1.8273ee47f959dp-56},
     {-0x1.d48888645a9dbp-1, 0x1.e83bde5e26cfbp-56, 0x1.9ce50dff375d7p-2, 0x1.aa1bb5d2ff4f4p-56},
     {-0x1.d621c34f3e3f9p-1, -0x1.d6449fe59bafp-56, 0x1.958fb6f608545p-2, -0x1.8b8aa6ddd3724p-56},
     {-0x1.d7b3a5b5877bep-1, 0x1.2a527c2174c8ep-56, 0x1.8e3409b01a325p-2, 0x1.16f6d1d996a48p-57},
     {-0x1.d93e294faed14p-1, 0x1.421d74d654ed8p-56, 0x1.86d2239c183fbp-2, 0x1.f838db9ee6256p-56},
     {-0x1.dac147f3a7e52p-1, 0x1.6c1433ffeef37p-55, 0x1.7f6a224190f4ap-2, 0x1.a5462b207fcaap-56},
     {-0x1.dc3cfb94fa2bcp-1, 0x1.e4a2b15c6cc7cp-55, 0x1.77fc23407fdb4p-2, -0x1.41897d78a2857p-56},
     {-0x1.ddb13e44d91a1p-1, -0x1.a71b3e54a7b8ep-56, 0x1.70884450d70fcp-2, -0x1.f28f7dcf0d301p-57},
     {-0x1.df1e0a323be1p-1, -0x1.f8360382131eep-55, 0x1.690ea3420861p-2, -0x1.5c3804d08d097p-56},
     {-0x1.e08359a9f4b17p-1, -0x1.4c441873bdef5p-63, 0x1.618f5dfa8e12bp-2, 0x1.f9795327de713p-59},
     {-0x1.e1e12716c788dp-1, -0x1.1788e4f8016f1p-56, 0x1.5a0a92777343cp-2, 0x1.740c939349151p-57},
     {-0x1.e3376d0180865p-1, 0x1.805ea1171e95fp-55, 0x1.52805ecbdbfa4p-2, -0x1.f2ec4eb9276c5p-56},
     {-0x1.e486261109c75p-1, -0x1.e72962145517bp-59, 0x1.4af0e1208cd6dp-2, 0x1.4923b3ae7090ap-56},
     {-0x1.e5cd4d0a80cc1p-1, 0x1.c502119eaad9bp-56, 0x1.435c37b372723p-2, 0x1.ecf252de331ap-63},
     {-0x1.e70cdcd14b62dp-1, -0x1.675299ded7ca8p-55, 0x1.3bc280d728652p-2, 0x1.d3bd9cde30145p-56},
     {-0x1.e844d0672c1a9p-1, -0x1.9933f8c5ae01ap-55, 0x1.3423daf27ffeap-2, -0x1.2d1c861457b52p-56},
     {-0x1.e97522ec563bcp-1, 0x1.35dac6006c32ap-55, 0x1.2c80648006a85p-2, 0x1.c9458401665b5p-58},
     {-0x1.ea9dcf9f81476p-1, 0x1.75db751f61a7ap-57, 0x1.24d83c0d8bfcfp-2, -0x1.c6eed205c9fd4p-56},
     {-0x1.ebbed1ddfbfc6p-1, -0x1.4545d6c401d2ep-55, 0x1.1d2b803ba790cp-2, 0x1.6359bc8b30a84p-58},
     {-0x1.ecd82523bee24p-1, 0x1.f55fd286316e4p-56, 0x1.157a4fbd3e6fdp-2, -0x1.b0dbe1f71a846p-56},
     {-0x1.ede9c50b7e58fp-1, -0x1.739952d0f281fp-57, 0x1.0dc4c95708521p-2, 0x1.4fefad09e5717p-60},
     {-0x1.eef3ad4ebc2e6p-1, 0x1.d32c702836b1ap-56, 0x1.060b0bdf14891p-2, 0x1.50ddb979d4507p-57},
     {-0x1.eff5d9c5d8b81p-1, -0x1.1b2b893536e48p-59, 0x1.fc9a6c789d4f5p-3, -0x1.fb486893c8aedp-57},
     {-0x1.f0f046682371dp-1, -0x1.8bf2a187ebda7p-55, 0x1.ed16cecc05ccdp-3, 0x1.a163dc04f214ap-57},
     {-0x1.f1e2ef4beb207p-1, 0x1.b44f6d483c9bcp-55, 0x1.dd8b7cc6c48dbp-3, 0x1.20505b9f3773bp-57},
     {-0x1.f2cdd0a68d783p-1, -0x1.8e28851e1ae32p-55, 0x1.cdf8b4960ced2p-3, 0x1.c50fcb94a7c99p-57},
     {-0x1.f3b0e6cc8647ep-1, -0x1.ea644e18db8d5p-60, 0x1.be5eb484eaea6p-3, -0x1.84324664ac3bap-57},
     {-0x1.f48c2e317e265p-1, 0x1.fbd222ea72718p-56, 0x1.aebdbafb49fc8p-3, 0x1.3b9d8173524d4p-58},
     {-0x1.f55fa36858a4p-1, 0x1.b5642982a1298p-55, 0x1.9f16067cfb738p-3, 0x1.4786db3b8ead4p-57},
     {-0x1.f62b432341ff7p-1, 0x1.b498474c32e8bp-58, 0x1.8f67d5a8bc69p-3, 0x1.be9a88788f10dp-58},
     {-0x1.f6ef0a33bc5c9p-1, 0x1.fd000031aacf7p-55, 0x1.7fb367373b45cp-3, -0x1.24b38c4fec5f4p-57},
     {-0x1.f7aaf58aac7e6p-1, -0x1.d8b7f783c687ep-56, 0x1.6ff8f9fa1cdf2p-3, 0x1.03ee7c0c6e96cp-59},
     {-0x1.f85f02386603dp-1, -0x1.178460cf1ed29p-58, 0x1.6038ccdb01312p-3, -0x1.fe5f02cef39abp-60},
     {-0x1.f90b2d6cb726p-1, 0x1.acc7375bc5ef9p-55, 0x1.50731eda87b7fp-3, -0x1.50316ed6aaf99p-57},
     {-0x1.f9af7476f3f93p-1, 0x1.f07fe9b2ae611p-55, 0x1.40a82f0f536dep-3, -0x1.6e602d92ac7adp-57},
     {-0x1.fa4bd4c6012f7p-1, -0x1.ac12b14db2b3dp-56, 0x1.30d83ca50e713p-3, -0x1.c0a84d6e45fe6p-58},
     {-0x1.fae04be85e5d2p-1, -0x1.83effc17efb54p-55, 0x1.210386db6d55bp-3, 0x1.3c7205d08d063p-57},
     {-0x1.fb6cd78c2fbecp-1, 0x1.f470d5530ddfdp-60, 0x1.112a4d0532266p-3, -0x1.175a0c031e16dp-58},
     {-0x1.fbf1757f47806p-1, 0x1.5eed8b0de29cep-59, 0x1.014cce872f1a7p-3, 0x1.0e399b58b27fdp-57},
     {-0x1.fc6e23af2e868p-1, 0x1.b01982d28dff1p-55, 0x1.e2d695ae92056p-4, 0x1.ebcd1b854fedcp-58},
     {-0x1.fce2e0292cb7bp-1, 0x1.08f56002d0a5ep-56, 0x1.c30c02f6f2e41p-4, 0x1.27df80431e208p-61},
     {-0x1.fd4fa91a50c7bp-1, 0x1.4b77db8c79917p-55, 0x1.a33a6411a14bfp-4, 0x1.c083358d741e3p-58},
     {-0x1.fdb47ccf7782fp-1, 0x1.1ed79ee50a248p-55, 0x1.83623844ee659p-4, 0x1.92d08293959bbp-59},
     {-0x1.fe1159b5529b4p-1, -0x1.28b70cfbdebefp-55, 0x1.6383fef15eee2p-4, 0x1.a17a204dec551p-58},
     {-0x1.fe663e586ef52p-1, 0x1.44a72b25b459cp-55, 0x1.43a0378fadb65p-4, 0x1.7317f6e0fc189p-59},
     {-0x1.feb329653a753p-1, 0x1.1c5f5c19ab5b6p-56, 0x1.23b761aecdbfep-4, -0x1.c19ebb7551b4dp-58},
     {-0x1.fef819a8094eep-1, 0x1.10e3fb6d7e666p-56, 0x1.03c9fcf1ec027p-4, 0x1.9be303564eddcp-58},
     {-0x1.ff350e0d1ad2ep-1, 0x1.4f3ef0fa9f5abp-55, 0x1.c7b1121ce1bfcp-5, -0x1.ddd3bd0dc0438p-59},
     {-0x1.ff6a05a09dbe2p-1, -0x1.0dbce2e0658e1p-55, 0x1.87c70b94029d7p-5, -0x1.fcdc8b319b851p-62},
     {-0x1.ff96ff8eb4095p-1, 0x1.06989aa8e2efap-56, 0x1.47d6e5f0ff899p-5, -0x1.0da2ddd45f706p-62},
     {-0x1.ffbbfb237637fp-1, -0x1.aa8376237bc84p-55, 0x1.07e1a0f419dp-5, -0x1.238aa9c006ba4p-62},
     {-0x1.ffd8f7caf6286p-1, -0x1.431f6856c96f4p-55, 0x1.8fd078e4203abp-6, 0x1.3f9db911d37ap-60},
     {-0x1.ffedf51141634p-1, 0x1.e060226d9f29ep-59, 0x1.0fd770a03e5aap-6, -0x1.96353881cf537p-60},
     {-0x1.fffaf2a262eb5p-1, -0x1.62b8545832647p-55, 0x1.1fb4520008dbdp-7, 0x1.5e551dae049f4p-61},
     {-0x1.fffff04a648d7p-1, -0x1.84cce6b98624ap-56, 0x1.fb543efcc9d39p-11,
      0x1.e9aa88fc8843ep-68}}};

constexpr std::array<double, 3> cody_waite_pi_over_2{0x1.921fb544p+0, 0x1.0b4611a6p-34,
                                                     0x1.3198a2e037073p-69};

namespace {

// ------------------------------------------------------- double-double
// Dekker's and Knuth's exact transformations, without fused multiply-adds.

struct DoubleDouble {
    double hi, lo;
};

// a + b exactly, given |a| ≥ |b| or a = 0.
DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, any a and b.
DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a = hi + lo with hi and lo of at most 26 significant bits each (Veltkamp).
// c = (2^27 + 1)·a rounded, as a·2^27 (exact) + a: fused or not, the same c,
// and nothing left to fuse with c − a.
DoubleDouble split(double a) {
    const double c = a * 0x1p27 + a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a·b exactly (Dekker), while no part underflows or overflows.
DoubleDouble two_prod(double a, double b) {
    const double p = a * b;
    const DoubleDouble x = split(a);
    const DoubleDouble y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// ----------------------------------------------------- Payne–Hanek

struct Reduced {
    unsigned index;  // q mod 2^(2 + index_bits)
    bool negative;   // the sign of f
    // |f| = Σ fraction[i]·2^(−32(i+1)), fewer than 2 units of the last limb
    // below or above the exact |f|.
    std::array<std::uint32_t, max_limbs> fraction;
};

// x = mantissa·2^exponent, mantissa an integer below 2^53.
void decompose(double x, std::uint64_t& mantissa, int& exponent) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
}

// The 32 bits [position, position + 32) of the little-endian integer
// limbs[0..size), zeros outside it.
std::uint32_t bits_at(const std::uint32_t* limbs, int size, int position) {
    const int first = position >= 0 ? position / 32 : -((31 - position) / 32);
    const int shift = position - 32 * first;
    const auto limb = [&](int i) -> std::uint64_t { return i >= 0 && i < size ? limbs[i] : 0; };
    const std::uint64_t pair = limb(first) | (limb(first + 1) << 32);
    return static_cast<std::uint32_t>(pair >> shift);
}

// Reduces finite x ≥ 0 with `limbs` limbs of |f|, where x·2^b·2/π = q + f,
// b = index_bits: q mod 2^(2 + b) tells the quadrant and, below it, the
// b-bit index of π/2·2^−b within it. With x = m·2^e and 2/π = Σ t_j·2^(−32j),
// every word t_j with e − 32j ≥ 2 adds a multiple of 2^(2 + b) to x·2^b·2/π
// and is left out; the words after t_last add less than
// 2^(53 + e + b − 32·last) ≤ 2^(−32·limbs), one unit of the last limb.
// Cutting the product to `limbs` limbs loses less than another unit.
Reduced reduce(double x, int limbs, int index_bits) {
    std::uint64_t m;
    int e;
    decompose(x, m, e);
    const int first = e - 2 >= 0 ? (e - 2) / 32 + 1 : 1;
    int last = (53 + e + index_bits + 32 * limbs + 31) / 32;
    if (last < first) last = first;

    // product = m · (t_first … t_last as one integer), little-endian.
    constexpr int max_window = 80;
    std::uint32_t product[max_window + 2];  // written in order below
    product[0] = product[1] = 0;
    const int window = last - first + 1;
    const std::uint32_t m_limbs[2] = {static_cast<std::uint32_t>(m),
                                      static_cast<std::uint32_t>(m >> 32)};
    for (int i = 0; i < window; ++i) {
        const std::uint64_t t = two_over_pi[static_cast<std::size_t>(last - 1 - i)];
        std::uint64_t carry = 0;
        for (int j = 0; j < 2; ++j) {
            const std::uint64_t sum = t * m_limbs[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product[i + 2] = static_cast<std::uint32_t>(carry);
    }
    // x·2^b·2/π = product·2^(e + b − 32·last): the binary point is at bit
    // `point`.
    const int size = window + 2;
    const int point = 32 * last - e - index_bits;
    const unsigned index_mask = (4u << index_bits) - 1;

    Reduced r;  // fraction[limbs..] stays unset
    r.negative = false;
    r.index = bits_at(product, size, point) & index_mask;
    for (int i = 0; i < limbs; ++i)
        r.fraction[static_cast<std::size_t>(i)] = bits_at(product, size, point - 32 * (i + 1));
    // Round q to nearest: a fraction of 1/2 or more counts from q + 1.
    if (r.fraction[0] >> 31) {
        r.index = (r.index + 1) & index_mask;
        r.negative = true;
        std::uint64_t borrow = 0;  // fraction = 1 − fraction
        for (int i = limbs - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            const std::uint64_t difference = std::uint64_t{0} - r.fraction[k] - borrow;
            r.fraction[k] = static_cast<std::uint32_t>(difference);
            borrow = (difference >> 32) & 1u;
        }
    }
    return r;
}

// ---------------------------------------------------------- fast path
// x = n·h + z with h = π/512 and |z| ≤ h/2: with n = 256·q + i, cos(x) is
// ±cos(a + z) or ±sin(a + z) by q mod 4, a = i·h from the table.

// 2^(−32k), exactly.
constexpr std::array<double, 9> limb_weight{0x1p0,    0x1p-32,  0x1p-64,  0x1p-96, 0x1p-128,
                                            0x1p-160, 0x1p-192, 0x1p-224, 0x1p-256};

constexpr int fast_limbs = 4;
constexpr int index_bits = 8;
constexpr double step_inverse = 0x1.45f306dc9c883p+7;  // 512/π
constexpr DoubleDouble step{0x1.921fb54442d18p-8, 0x1.1a62633145c07p-62};

// z = hi + lo, |lo| ≤ ulp(hi)/2, |z − exact| ≤ error; n mod 1024.
struct FastReduced {
    unsigned n;
    double hi, lo, error;
};

FastReduced reduce_payne_hanek(double ax);
FastReduced reduce_cody_waite_4(double ax);

inline FastReduced reduce_fast(double ax) {
    if (ax < 0x1p12) {
        // Cody–Waite with h = C1 + C2 + C3, π/2's parts scaled by 2^−8:
        // n < 2^20 makes n·C1 and n·C2 exact (33-bit parts), x − n·C1 is
        // exact (Sterbenz), and t1 − t2 is kept exactly.
        // |h − (C1 + C2 + C3)| ≤ 2^−130 costs n·2^−130 ≤ 2^−110; rounding
        // n·C3 (< 2^−54) costs 2^−107, s.lo − p3 2^−107 and 2^−106·|z|.
        // Hence |z − exact| < 2^−105 + 2^−106·|z|, and the second part goes
        // into the evaluation's bound (2^−80·|y|).
        constexpr double scale = 0x1p-8;
        const double shifted = ax * step_inverse + 0x1.8p52;  // n in the low bits
        const double n = shifted - 0x1.8p52;
        const double t1 = ax - n * (cody_waite_pi_over_2[0] * scale);
        const double t2 = n * (cody_waite_pi_over_2[1] * scale);
        const DoubleDouble s = two_sum(t1, -t2);
        const double p3 = n * (cody_waite_pi_over_2[2] * scale);
        const DoubleDouble z = two_sum(s.hi, s.lo - p3);
        std::uint64_t bits;
        std::memcpy(&bits, &shifted, sizeof bits);
        return {static_cast<unsigned>(bits) & 1023u, z.hi, z.lo, 0x1p-105};
    }
    if (ax < 0x1p22) return reduce_cody_waite_4(ax);
    return reduce_payne_hanek(ax);
}

// π/2 as 23-bit, 23-bit, 23-bit and 53-bit parts.
constexpr std::array<double, 4> pi_over_2_in_four{0x1.921fb4p+0, 0x1.4442dp-24, 0x1.846988p-48,
                                                  0x1.8cc51701b839ap-72};

// Cody–Waite in four parts, for 2^12 ≤ x < 2^22: n < 2^30 makes n·C1, n·C2
// and n·C3 exact (23-bit parts), x − n·C1 is exact (Sterbenz), and the
// next two differences are kept exactly. |h − (C1 + … + C4)| ≤ 2^−133 costs
// n·2^−133 ≤ 2^−103; rounding n·C4 (< 2^−50) 2^−103, e + e2 (< 2^−60)
// 2^−113, and subtracting p4 2^−103 and 2^−106·|z|: |z − exact| < 2^−101 +
// 2^−106·|z|.
FastReduced reduce_cody_waite_4(double ax) {
    constexpr double scale = 0x1p-8;
    const double shifted = ax * step_inverse + 0x1.8p52;
    const double n = shifted - 0x1.8p52;
    const double t1 = ax - n * (pi_over_2_in_four[0] * scale);
    const DoubleDouble s = two_sum(t1, -(n * (pi_over_2_in_four[1] * scale)));
    const DoubleDouble s2 = two_sum(s.hi, -(n * (pi_over_2_in_four[2] * scale)));
    const double p4 = n * (pi_over_2_in_four[3] * scale);
    const DoubleDouble z = two_sum(s2.hi, (s.lo + s2.lo) - p4);
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return {static_cast<unsigned>(bits) & 1023u, z.hi, z.lo, 0x1p-101};
}

FastReduced reduce_payne_hanek(double ax) {
    // Payne–Hanek with 4 limbs: |f| within 2^−127 of exact, z = f·h.
    const Reduced red = reduce(ax, fast_limbs, index_bits);
    int lead = 0;
    while (lead < fast_limbs && red.fraction[static_cast<std::size_t>(lead)] == 0) ++lead;
    if (lead == fast_limbs) return {red.index, 0.0, 0.0, 0x1p-134};
    // The leading four limbs: the first two summed exactly, the last two
    // (below 2^−32·|f|) with one rounding each, under 2^−84·|f|; the limbs
    // left out are under 2^−96·|f|.
    const auto part = [&](int i) {
        return i < fast_limbs ? static_cast<double>(red.fraction[static_cast<std::size_t>(i)]) *
                                    limb_weight[static_cast<std::size_t>(i + 1)]
                              : 0.0;
    };
    const DoubleDouble f0 = fast_two_sum(part(lead), part(lead + 1));
    const DoubleDouble f = fast_two_sum(f0.hi, f0.lo + (part(lead + 2) + part(lead + 3)));
    // z = f·h in double-double: under 2^−100·|z| more.
    const DoubleDouble p = two_prod(f.hi, step.hi);
    const DoubleDouble z = fast_two_sum(p.hi, p.lo + (f.hi * step.lo + f.lo * step.hi));
    const double sign = red.negative ? -1.0 : 1.0;
    // Error: 2^−83·|z| from f, and h times the reduction's 2^−127.
    return {red.index, sign * z.hi, sign * z.lo, 0x1p-82 * z.hi + 0x1p-134};
}

// Taylor coefficients of cos z − 1 and sin z − z, rounded to doubles.
constexpr double c2 = -0.5, c4 = 0x1.5555555555555p-5, c6 = -0x1.6c16c16c16c17p-10;
constexpr double s3 = -0x1.5555555555555p-3, s5 = 0x1.1111111111111p-7, s7 = -0x1.a01a01a01a01ap-13;

// A = a_hi + a_lo within 2^−106·|A|, from the double nearest A and that
// nearest the rest; B = b1 + b2 within 2^−78.9·|B|: b1 the top 26 bits of
// the double nearest B (Veltkamp's split), so that b1 times a number of 26
// bits is exact, and b2 the double nearest the rest, under 2^−25.9·|B|.
constexpr Coefficients split_coefficients(double a_hi, double a_lo, double b_hi, double b_lo) {
    const double c = 134217729.0 * b_hi;  // 2^27 + 1
    const double b1 = c - (c - b_hi);
    return {a_hi, a_lo, b1, (b_hi - b1) + b_lo};
}

// The evaluation's error, derived. With (A, B) = (cos a, −sin a) for the
// cosine of a + z and (sin a, cos a) for its sine, y = A + B·z +
// A·(cos z − 1) + B·(sin z − z), |zh| ≤ 2^−8.35 and |zl| ≤ 2^−53·|zh|.
// cos z − 1 = cz − zh·zl, where c2·z2 is exact: the rounding of z2, of the
// sum and of the cross term, the neglected zl terms and Taylor's rest
// (z^8/8! < 2^−65·z²) stay under 2^−52.4·z²; A times it, with its rounding
// and the neglected a_lo, under 2^−51.2·|A|·z². sin z − z = sz: four
// roundings, the coefficients' own, the neglected zl·(cos zh − 1) and b =
// b1 + b2 rounded (within 1.0001·2^−53·|B|), with b·sz's rounding: under
// 2^−51.6·|z|³. The last two additions, of terms under |A|·z²/2 + |z|³/6,
// add 2^−53 of that each. B·z: zh = z1 + z2 (Veltkamp, 26 bits each,
// |z2| ≤ 2^−26·|zh|), b1·z1 and b1·z2 exact; b2·zh's rounding and B − b1 −
// b2 are under 2^−77.9·|B|·|zh|. The terms after b1·z2 come to under
// 2^−24.9·|B|·|zh| (and a_lo): each of the five additions after the first
// adds under 2^−77.9·|B|·|zh| for them, the first 2^−79; b·zl is within
// 2^−105·|zh|. Where B is not exact (B ≠ 0, 1), g is nowhere near its zero:
// |y| ≥ sin(h/2) ≥ |zh|·(1 − 2^−19), so all this is under 2^−75.2·|y|. All
// other roundings and the table's errors stay under 2^−98·|y|. So the error
// is below z2·(2^−50·|A| + 2^−50·|zh|) + 2^−74·|y|, every factor at least
// doubled; the last term also keeps the bound above 2^−80·|y|, which
// rounded() needs.
// (A, B) by n mod 512: for the cosine of a + z (n mod 512 < 256), (cos a,
// −sin a); for its sine, (sin a, cos a). Built from sine_cosine_table.
constexpr std::array<Coefficients, 512> step_coefficients_of = [] {
    std::array<Coefficients, 512> c{};
    for (std::size_t i = 0; i < 256; ++i) {
        const SineCosine& t = sine_cosine_table[i];
        c[i] = split_coefficients(t.cos_hi, t.cos_lo, -t.sin_hi, -t.sin_lo);
        c[256 + i] = split_coefficients(t.sin_hi, t.sin_lo, t.cos_hi, t.cos_lo);
    }
    return c;
}();

// Quarter turns added to q: 3 ≡ −1 for the sine.
constexpr unsigned quarter_turns(Function g) {
    return g == Function::sine ? 3u : 0u;
}

// What g(x) is taken from for x = n·h + z, n mod 1024 as reduced, `turns` quarter turns added:
// ±(A·cos z + B·sin z), the sign by q mod 4 (cos(x) is cos θ, −sin θ, −cos θ, sin θ for q = 0, 1,
// 2, 3).
struct StepCell {
    const Coefficients& t;
    double sign;
};
inline StepCell step_cell(unsigned reduced_n, unsigned turns) {
    static constexpr double signs[4] = {1.0, -1.0, -1.0, 1.0};
    const unsigned n = (reduced_n + 256u * turns) & 1023u;
    return {step_coefficients_of[n & 511u], signs[n >> 8]};
}

inline Approximation evaluate(const FastReduced& reduced, unsigned turns) {
    const StepCell cell = step_cell(reduced.n, turns);
    const Coefficients& t = cell.t;
    const double zh = reduced.hi, zl = reduced.lo;
    const double z2 = zh * zh;
    const double z4 = z2 * z2;
    const double cz = c2 * z2 + z4 * (c4 + z2 * c6);
    const double sz = zh * (s3 * z2 + z4 * (s5 + z2 * s7));
    const double cos_z_minus_1 = cz - zh * zl;

    const DoubleDouble zs = split(zh);
    const double b = t.b1 + t.b2;
    // Exact: |A| ≥ sin(h) > |b1·z1| wherever A ≠ 0.
    const DoubleDouble h = fast_two_sum(t.a_hi, t.b1 * zs.hi);
    const double small =
        ((((t.a_lo + t.b1 * zs.lo) + t.b2 * zh) + b * zl) + b * sz) + t.a_hi * cos_z_minus_1;
    const DoubleDouble y = fast_two_sum(h.hi, h.lo + small);
    const double sign = cell.sign;
    const double error = z2 * (0x1p-50 * std::fabs(t.a_hi) + 0x1p-50 * std::fabs(zh)) +
                         0x1p-74 * std::fabs(y.hi) + reduced.error;
    return {sign * y.hi, sign * y.lo, error};
}

// ------------------------------------------------- fast path below π
// For x < 402.5/128 (just past π) no reduction by π is needed: x = a + z
// with a = k/128 and |z| ≤ 2^−8, both exact, and cos and sin at a from
// grid_table. g(x) = A + B·z + A·(cos z − 1) + B·(sin z − z) with (A, B) =
// (cos a, −sin a) for the cosine and (sin a, cos a) for the sine. The cell
// around g's zero (k = 201 for the cosine, k = 0 and 402 for the sine) is
// left to the reduction above, so that g is far from 0 in every cell taken:
// |g(a + z)| ≥ 2^−8.2 and |A| ≥ 2^−7.2 there (cells 1, 200, 202 and 401).
constexpr int grid_bits = 7;                // a step of 2^−7
constexpr double grid_limit = 402.5 / 128;  // x below it rounds to k ≤ 402
constexpr double grid_shift = 0x1.8p45;     // x + it: x to a multiple of 2^−7
constexpr double split_shift = 0x1.8p19;    // x + it: x to a multiple of 2^−33
static_assert(grid_cells == 403 && grid_limit < 4);

template <Function g>
constexpr std::array<Coefficients, grid_cells> grid_coefficients_of = [] {
    std::array<Coefficients, grid_cells> c{};
    for (std::size_t k = 0; k < grid_cells; ++k) {
        const SineCosine& t = grid_table[k];
        c[k] = g == Function::cosine ? split_coefficients(t.cos_hi, t.cos_lo, -t.sin_hi, -t.sin_lo)
                                     : split_coefficients(t.sin_hi, t.sin_lo, t.cos_hi, t.cos_lo);
    }
    return c;
}();

// Whether cell k is taken for g (k ≤ 402).
template <Function g>
constexpr bool grid_cell_taken(unsigned k) {
    return g == Function::cosine ? k != 201 : k - 1 < 401;
}

// The evaluation's error, derived, with u = 2^−53. z = ax − a is exact,
// and so are z1 = r − a and z2 = ax − r for r = ax rounded to a multiple of
// 2^−33: z1 is a multiple of 2^−33 under 2^−7, z2 one of ulp(ax) ≥ 2^−60
// (ax > 2^−8 where B ≠ 0) under 2^−33, 26 bits each, so b1·z1 and b1·z2
// are exact. |A| ≥ 2^−7.2 > |b1·z1|: the first sum is exact; the last one
// too, its second term being far below the first.
// - cos z − 1 = −z²/2 + W + R, |R| ≤ z⁸/8! < 2^−10·u·z²; zz = z·z is
//   within u·z², so c2·zz within u·z²/2; W (≤ 2^−20.6·z²) within 6u of
//   it; the sum's rounding u·z²/2: cz within 1.001·u·z². A times it, with
//   a_lo left out (u·z²/2·|A|) and the product's rounding: 2.002·u·|A|·z².
// - sin z − z = −z³/6 + V: sz within 5.002·u·|z|³/6 (roundings of s3, zz,
//   s3·zz, the sum and the product; V and the rest far below), b1 + b2
//   within 1.0001·u·|B|, and the product's rounding: 1.168·u·|B|·|z|³.
// - B·z: b1·z1 and b1·z2 exact, b2·z rounded, and B − b1 − b2: 2^−85.9.
// - the additions: those before A·cz (terms under 2^−33 and |B|·|z|³/6)
//   2^−84.7 + u·|z|³/6, the last two u·(|A|·z²/2·1.001 + |z|³/6 + 2^−33)
//   each, and 2^−105 for a_lo and A's own error.
// In all under u·z²·(3.004·|A| + 1.668·|z|) + 2^−83.5 ≤ zz·(2^−51·|A| +
// 2^−60) + 2^−80, as |z| ≤ 2^−8·(1 + 2^−26), with room for the roundings in
// computing it; 2^−80 ≥ 2^−80·|y| keeps the bound where rounded() needs it.
// The cell of the grid that ax < grid_limit lies in: k, and a = k/128, exactly.
struct GridCell {
    unsigned k;
    double a;
};
inline GridCell grid_cell(double ax) {
    const double shifted = ax + grid_shift;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return {static_cast<unsigned>(bits) & ((4u << grid_bits) - 1), shifted - grid_shift};
}

template <Function g>
inline Approximation evaluate_grid(double ax, GridCell cell) {
    const Coefficients& t = grid_coefficients_of<g>[cell.k];
    const double a = cell.a;
    const double z = ax - a;
    const double r = (ax + split_shift) - split_shift;
    const double z1 = r - a, z2 = ax - r;
    const double zz = z * z;
    const double z4 = zz * zz;
    const double cz = c2 * zz + z4 * (c4 + zz * c6);
    const double sz = z * (s3 * zz + z4 * (s5 + zz * s7));
    const DoubleDouble h = fast_two_sum(t.a_hi, t.b1 * z1);
    const double small = (((t.a_lo + t.b1 * z2) + t.b2 * z) + (t.b1 + t.b2) * sz) + t.a_hi * cz;
    const DoubleDouble y = fast_two_sum(h.hi, h.lo + small);
    const double error = zz * (0x1p-51 * std::fabs(t.a_hi) + 0x1p-60) + 0x1p-80;
    return {y.hi, y.lo, error};
}

// Whether every value within a's bound rounds alike, and then to what (y):
// see rounded() below.
inline bool decides(const Approximation& a, double& y) {
    const double e = a.error * (1 + 0x1p-20);
    y = a.hi + (a.lo + e);
    return y == a.hi + (a.lo - e);
}

// g(ax) for finite ax ≥ 0 by the fast path: the grid below π, the
// reductions above.
template <Function g>
inline Approximation approximate(double ax) {
    if (ax < grid_limit) {
        const GridCell cell = grid_cell(ax);
        if (grid_cell_taken<g>(cell.k)) return evaluate_grid<g>(ax, cell);
    }
    return evaluate(reduce_fast(ax), quarter_turns(g));
}

// ---------------------------------------------------------- precise path
// Unsigned fixed point: limbs[0..n) the fraction, little-endian, limbs[n]
// the integer part; a unit is 2^(−32n).

struct Fixed {
    std::array<std::uint32_t, max_limbs + 1> limbs{};
};

// a·b cut to n limbs: less than one unit below the exact product.
Fixed multiply(const Fixed& a, const Fixed& b, int n) {
    std::uint32_t full[2 * (max_limbs + 1)] = {};
    for (int i = 0; i <= n; ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t ai = a.limbs[static_cast<std::size_t>(i)];
        for (int j = 0; j <= n; ++j) {
            const std::uint64_t sum =
                ai * b.limbs[static_cast<std::size_t>(j)] + full[i + j] + carry;
            full[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        full[i + n + 1] = static_cast<std::uint32_t>(carry);
    }
    Fixed p;
    for (int k = 0; k <= n; ++k) p.limbs[static_cast<std::size_t>(k)] = full[k + n];
    return p;
}

// a/d cut to n limbs: less than one unit below the exact quotient.
Fixed divide(const Fixed& a, std::uint32_t d, int n) {
    Fixed q;
    std::uint64_t remainder = 0;
    for (int k = n; k >= 0; --k) {
        const std::uint64_t current = (remainder << 32) | a.limbs[static_cast<std::size_t>(k)];
        q.limbs[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(current / d);
        remainder = current % d;
    }
    return q;
}

// 1 − a for 0 ≤ a ≤ 1, exactly.
Fixed one_minus(const Fixed& a, int n) {
    Fixed r;
    std::uint64_t borrow = 0;
    for (int k = 0; k <= n; ++k) {
        const std::uint64_t one = k == n ? 1 : 0;
        const std::uint64_t difference = one - a.limbs[static_cast<std::size_t>(k)] - borrow;
        r.limbs[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(difference);
        borrow = (difference >> 32) & 1u;
    }
    return r;
}

// a ± units; false if a − units would be negative.
bool add_units(Fixed& a, std::uint32_t units, bool subtract, int n) {
    std::uint64_t carry = units;
    for (int k = 0; k <= n && carry != 0; ++k) {
        const std::uint64_t limb = a.limbs[static_cast<std::size_t>(k)];
        const std::uint64_t result = subtract ? limb - carry : limb + carry;
        a.limbs[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(result);
        carry = subtract ? (result >> 32) & 1u : result >> 32;
    }
    return carry == 0;
}

// The double nearest a (ties to even), for a ≥ 2^(53 − 32n); 0 below that.
double nearest_double(const Fixed& a, int n) {
    int top = 32 * n + 31;
    const std::uint32_t* limbs = a.limbs.data();
    while (top >= 0 && ((limbs[top / 32] >> (top % 32)) & 1u) == 0) --top;
    if (top < 53) return 0.0;
    const int low = top - 52;  // the lowest bit kept
    std::uint64_t mantissa =
        (std::uint64_t{bits_at(limbs, n + 1, low + 32)} << 32) | bits_at(limbs, n + 1, low);
    mantissa &= (std::uint64_t{1} << 53) - 1;
    const bool half = (bits_at(limbs, n + 1, low - 1) & 1u) != 0;
    bool sticky = false;
    for (int bit = 0; bit < low - 1 && !sticky; bit += 32) {
        const int count = low - 1 - bit < 32 ? low - 1 - bit : 32;
        const std::uint32_t word = bits_at(limbs, n + 1, bit);
        sticky = (count == 32 ? word : word & ((std::uint32_t{1} << count) - 1)) != 0;
    }
    int exponent = top - 32 * n;
    if (half && (sticky || (mantissa & 1u))) {
        if (++mantissa == std::uint64_t{1} << 53) {
            mantissa >>= 1;
            ++exponent;
        }
    }
    const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                               (mantissa & ((std::uint64_t{1} << 52) - 1));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Error of the precise value in units, derived beside precise() below.
constexpr std::uint32_t precise_bound_units = 64;

}  // namespace

Coefficients grid_coefficients(Function g, int k) {
    const auto i = static_cast<std::size_t>(k);
    return g == Function::cosine ? grid_coefficients_of<Function::cosine>[i]
                                 : grid_coefficients_of<Function::sine>[i];
}

Coefficients step_coefficients(int n) {
    return step_coefficients_of[static_cast<std::size_t>(n)];
}

Approximation fast(double x, Function g) {
    const double ax = std::fabs(x);
    if (g == Function::cosine) return approximate<Function::cosine>(ax);
    const Approximation a = approximate<Function::sine>(ax);
    if (std::signbit(x)) return {-a.hi, -a.lo, a.error};
    return a;
}

// Every bound from fast() is at least 2^−80·|hi|, while lo ± e, with |lo| ≤
// 2^−53·|hi|, rounds by at most 2^−53·(|lo| + e) ≤ 2^−106·|hi| + 2^−53·e:
// enlarged by 2^−20, e covers that, so hi + (lo + e) is at least the top of
// the interval around g(x), and hi + (lo − e) at most its bottom, before
// their last rounding. Rounding to nearest is monotonic: every value in the
// interval rounds between `down` and `up`, hence to both when they agree.
std::optional<double> rounded(const Approximation& a) {
    double y;
    if (decides(a, y)) return y;
    return std::nullopt;
}

// In units of 2^(−32n): |f| is within 2 units (reduce); r = f·π/2 with π/2
// cut to n limbs (within 1 unit) and the product cut (1 unit) is within
// π/2·2 + 1/2 + 1 < 5 units. s = r² (r < 0.786) within 2·0.786·5 + 1 < 9.
// Horner's scheme t ← 1 − s·t/((2j−1)·2j) keeps t in [0.69, 1]; each step
// adds at most (ε + 9 + 1)/2 + 1 to the error ε of t, which stays below 13;
// J = 3n + 8 terms leave a rest under s^(J+1)/(2J+2)! < 1 unit, so cos r is
// within 14 units. sin r = r·t (Horner with (2j)·(2j+1)) adds |r|·14 + 5 + 1:
// under 18 units. precise_bound_units = 64 leaves room to spare.
Precise precise(double x, int n, Function g) {
    const Reduced red = reduce(std::fabs(x), n, 0);
    Fixed f;
    for (int k = 0; k < n; ++k)
        f.limbs[static_cast<std::size_t>(k)] = red.fraction[static_cast<std::size_t>(n - 1 - k)];
    Fixed half_pi;
    half_pi.limbs[static_cast<std::size_t>(n)] = pi_over_2[0];
    for (int k = 0; k < n; ++k)
        half_pi.limbs[static_cast<std::size_t>(n - 1 - k)] =
            pi_over_2[static_cast<std::size_t>(k + 1)];
    const Fixed r = multiply(f, half_pi, n);
    const Fixed s = multiply(r, r, n);

    const unsigned q = (red.index + quarter_turns(g)) & 3u;
    const bool sine = (q & 1u) != 0;
    Fixed t;
    t.limbs[static_cast<std::size_t>(n)] = 1;
    for (int j = 3 * n + 8; j >= 1; --j) {
        const auto denominator =
            static_cast<std::uint32_t>(sine ? (2 * j) * (2 * j + 1) : (2 * j - 1) * (2 * j));
        t = one_minus(divide(multiply(s, t, n), denominator, n), n);
    }
    const Fixed y = sine ? multiply(r, t, n) : t;

    Fixed low = y, high = y;
    const bool positive = add_units(low, precise_bound_units, true, n);
    add_units(high, precise_bound_units, false, n);
    const double nearest = nearest_double(y, n);
    // nearest_double() gives 0 below its range: nothing is decided there.
    const double lowest = nearest_double(low, n);
    const bool decided = positive && lowest != 0 && lowest == nearest_double(high, n);

    const bool odd = g == Function::sine && std::signbit(x);
    const bool negative = ((q == 1 || q == 2) != (sine && red.negative)) != odd;
    return {negative ? -nearest : nearest, decided};
}

}  // namespace detail

namespace {
// The precise levels in turn, for the few arguments the fast path leaves.
[[gnu::noinline]] double precise_value(double x, detail::Function g) {
    detail::Precise p{};
    for (const int limbs : detail::precise_levels) {
        p = detail::precise(x, limbs, g);
        if (p.decided) break;
    }
    // cos x and sin x of a nonzero rational x are transcendental
    // (Lindemann), so never a midpoint between doubles: more bits always
    // decide in the end. The last level's 2^−600 is far beyond what any
    // double needs.
    return p.nearest;
}

// g(ax) for finite ax ≥ 0 (ax ≥ 2^−26 for the sine).
template <detail::Function g>
inline double nearest(double ax) {
    double y;
    if (detail::decides(detail::approximate<g>(ax), y)) return y;
    return precise_value(ax, g);
}

// A + B·z + A·(cos z − 1) + B·(sin z − z) in plain doubles, for sin_bounded, with |z| ≤ 2^−8 and
// (A, B) from a table of the fast path. Within u·1.14 = 2^−52.8 of g(a + z), u = 2^−53:
// - the last sum rounds by u·|y| ≤ u·(1 + 2^−50), the other sums and products by under 2^−60
//   in all, as the terms after A are under 2^−7.9; A = a_hi + a_lo is within 2^−106 of the
//   table's value, and b = b1 + b2 within 2u·|B|, which costs 2^−60 on b·z;
// - cos z − 1 and sin z − z are cut after z⁴ and z⁵: |z|⁶/720 < 2^−57.4 and |z|⁷/5040 below
//   2^−68, their own roundings under 2^−66;
// - z = ax − a is exact below π; above, the reduced z.hi is within 2^−53·|z| + 2^−101 < 2^−61.3
//   of the exact z (z.lo left out), which moves g by no more.
// sin_bounded_error = 2^−51 leaves room to spare.
inline double plain_sum(const detail::Coefficients& t, double z) {
    const double z2 = z * z;
    const double cos_z_minus_1 = z2 * (detail::c2 + z2 * detail::c4);
    const double sin_z_minus_z = z * z2 * (detail::s3 + z2 * detail::s5);
    const double b = t.b1 + t.b2;
    return t.a_hi + ((t.a_lo + b * z) + (t.a_hi * cos_z_minus_1 + b * sin_z_minus_z));
}
}  // namespace

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    return nearest<detail::Function::cosine>(std::fabs(x));
}

double sin_bounded(double x) {
    if (!std::isfinite(x)) return x - x;
    const double ax = std::fabs(x);
    double y;
    if (ax < detail::grid_limit) {
        // Every cell of the grid, those about the sine's zeros too: the error is absolute.
        const detail::GridCell cell = detail::grid_cell(ax);
        y = plain_sum(detail::grid_coefficients_of<detail::Function::sine>[cell.k], ax - cell.a);
    } else {
        const detail::FastReduced r = detail::reduce_fast(ax);
        const detail::StepCell cell =
            detail::step_cell(r.n, detail::quarter_turns(detail::Function::sine));
        y = cell.sign * plain_sum(cell.t, r.hi);
    }
    return std::copysign(1.0, x) * y;
}

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    const double ax = std::fabs(x);
    // |sin x − x| < |x|³/6 < 2^−54·|x| for x ≠ 0, under half the gap below
    // |x| even at a power of 2: x is the nearest double (and ±0 exact).
    if (ax < 0x1p-26) return x;
    // sin(−x) = −sin(x): the sign by a product, exact, without a branch.
    return std::copysign(1.0, x) * nearest<detail::Function::sine>(ax);
}

}  // namespace cosine
