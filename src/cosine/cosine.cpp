// cos(x) and sin(x) correctly rounded, after Ziv: a fast double-double
// approximation with a proven error bound, and where that bound cannot
// decide the rounding, fixed-point evaluation with many more bits.
//
// Both paths first reduce x: x·2/π = q + f with q an integer and |f| ≤ 1/2,
// so that cos(x) = ±cos(r) or ±sin(r) with r = f·π/2, |r| ≤ π/4, by q mod 4;
// the fast path goes on to steps of π/512 to start from a table.
// sin(x) = cos(x − π/2) takes the same paths with q − 1 for q, and sin(−x) =
// −sin(x) its sign.
#include "cosine.hpp"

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
DoubleDouble split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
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

// The evaluation's error, derived. With (A, B) = (cos a, −sin a) for the
// cosine of a + z and (sin a, cos a) for its sine, y = A + B·z +
// A·(cos z − 1) + B·(sin z − z); the table holds A and B to 2^−106
// relatively, |zh| ≤ 2^−8.35, |zl| ≤ 2^−53·|zh|, and B·zh is exact (Dekker).
// cos z − 1 = cz − zh·zl, where c2·z2 is exact: the rounding of z2, of the
// sum and of the cross term, the neglected zl terms and Taylor's rest
// (z^8/8! < 2^−82·z²) stay under 2^−52.4·z²; A times it, with its rounding
// and the neglected lo part of A, under 2^−51.2·|A|·z². sin z − z = sz:
// four roundings, the coefficients' own, the neglected zl·(cos zh − 1) and
// B's lo part, with B·sz's rounding: under 2^−51.6·|z|³. The last two
// additions, of terms under |A|·z²/2 + |z|³/6, add 2^−53 of that each; all
// other roundings and the table's errors stay under 2^−98·|y|. So the
// error is below z2·(2^−50·|A| + 2^−50·|zh|) + 2^−80·|y|, every factor
// doubled; the last term also keeps the bound above 2^−80·|y|, which
// rounded() needs.
// (A, B) by n mod 512: for the cosine of a + z (n mod 512 < 256), (cos a,
// −sin a); for its sine, (sin a, cos a). Built from sine_cosine_table.
struct Coefficients {
    double a_hi, a_lo, b_hi, b_lo;
};
constexpr std::array<Coefficients, 512> coefficients = [] {
    std::array<Coefficients, 512> c{};
    for (std::size_t i = 0; i < 256; ++i) {
        const SineCosine& t = sine_cosine_table[i];
        c[i] = {t.cos_hi, t.cos_lo, -t.sin_hi, -t.sin_lo};
        c[256 + i] = {t.sin_hi, t.sin_lo, t.cos_hi, t.cos_lo};
    }
    return c;
}();

// Quarter turns added to q: 3 ≡ −1 for the sine.
constexpr unsigned quarter_turns(Function g) {
    return g == Function::sine ? 3u : 0u;
}

inline Approximation evaluate(const FastReduced& reduced, unsigned turns) {
    const unsigned n = (reduced.n + 256u * turns) & 1023u;
    const Coefficients& t = coefficients[n & 511u];
    const double zh = reduced.hi, zl = reduced.lo;
    const double z2 = zh * zh;
    const double z4 = z2 * z2;
    const double cz = c2 * z2 + z4 * (c4 + z2 * c6);
    const double sz = zh * (s3 * z2 + z4 * (s5 + z2 * s7));
    const double cos_z_minus_1 = cz - zh * zl;

    const double a_hi = t.a_hi, a_lo = t.a_lo, b_hi = t.b_hi, b_lo = t.b_lo;
    const DoubleDouble p = two_prod(b_hi, zh);
    const DoubleDouble h = two_sum(a_hi, p.hi);
    const double small =
        (((a_lo + p.lo) + (b_hi * zl + b_lo * zh)) + b_hi * sz) + a_hi * cos_z_minus_1;
    const DoubleDouble y = fast_two_sum(h.hi, h.lo + small);
    // cos(x) is cos θ, −sin θ, −cos θ, sin θ for q = 0, 1, 2, 3.
    constexpr double signs[4] = {1.0, -1.0, -1.0, 1.0};
    const double sign = signs[n >> 8];
    const double error = z2 * (0x1p-50 * std::fabs(a_hi) + 0x1p-50 * std::fabs(zh)) +
                         0x1p-80 * std::fabs(y.hi) + reduced.error;
    return {sign * y.hi, sign * y.lo, error};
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

Approximation fast(double x, Function g) {
    const Approximation a = evaluate(reduce_fast(std::fabs(x)), quarter_turns(g));
    if (g == Function::sine && std::signbit(x)) return {-a.hi, -a.lo, a.error};
    return a;
}

// Every bound from fast() is at least 2^−80·|hi|, while lo ± e, with |lo| ≤
// 2^−53·|hi|, rounds by at most 2^−53·(|lo| + e) ≤ 2^−106·|hi| + 2^−53·e:
// enlarged by 2^−20, e covers that, so hi + (lo + e) is at least the top of
// the interval around g(x), and hi + (lo − e) at most its bottom, before
// their last rounding. Rounding to nearest is monotonic: every value in the
// interval rounds between `down` and `up`, hence to both when they agree.
std::optional<double> rounded(const Approximation& a) {
    const double e = a.error * (1 + 0x1p-20);
    const double up = a.hi + (a.lo + e);
    const double down = a.hi + (a.lo - e);
    if (up == down) return up;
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
inline double nearest(double ax, detail::Function g) {
    const detail::Approximation a =
        detail::evaluate(detail::reduce_fast(ax), detail::quarter_turns(g));
    if (const std::optional<double> y = detail::rounded(a)) return *y;
    return precise_value(ax, g);
}
}  // namespace

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    return nearest(std::fabs(x), detail::Function::cosine);
}

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    const double ax = std::fabs(x);
    // |sin x − x| < |x|³/6 < 2^−54·|x| for x ≠ 0, under half the gap below
    // |x| even at a power of 2: x is the nearest double (and ±0 exact).
    if (ax < 0x1p-26) return x;
    const double y = nearest(ax, detail::Function::sine);
    return std::signbit(x) ? -y : y;
}

}  // namespace cosine
