/*
 * Fills a demonstration plant database with reference data, slaughter records and stock rows
 * derived from one seed and one day. Generator writes through the DemoSink and DemoTable
 * interfaces, and the SQLite pair turns those calls into prepared INSERTs. The phases must run in
 * order: the reference data fills the weight totals and the chamber, address and contract lists,
 * slaughter adds the animals, and stock draws on them before the sink finishes. They share one
 * random stream, so an added or removed draw changes what is generated after it.
 * createDemoDatabase wraps this in a new file.
 */
#include "host/demo_generator.h"

#include "host/host_database.h"
#include "host/host_routines.h"
#include "host/sqlite_statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace est03::host {

namespace {

// A small generator of our own, so that one seed gives the same data on every platform and library.
class Random {
public:
    // The multiplier is odd, so different seeds give different starting states modulo 2^64, and
    // the offset keeps seed 0 from starting at state 0. Unsigned overflow wraps by definition,
    // here and in next().
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    // One step of SplitMix64: the state moves by a fixed odd increment, which takes it through all
    // 2^64 values before it repeats, and the shifts and multiplications scramble a copy of it into
    // the result.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so such a call leaves the
    // random stream where it was.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result runs from 0 up to
    // but not including 1. That makes chance(0) always false and chance(1) always true.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    bool chance(double p) { return unit() < p; }
    // The list must not be empty: below(0) returns 0, and element 0 would then be read from
    // nothing.
    template <typename T>
    const T &pick(const std::vector<T> &items) { return items[size_t(below(int(items.size())))]; }

private:
    std::uint64_t state_;
};

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// ------------------------------------------------------------------ reference data

struct Company {
    int code;
    const char *name;
    const char *tradeName;
    const char *cnpj;
    const char *city;
    const char *state;
    bool logo;
    // Must hold at least one number, since stock() picks from it for each forced case and for
    // about four in five of the other units.
    std::vector<int> sifs;  // the company's own inspection numbers
};

const std::vector<Company> kCompanies = {
    {1, "FRIGORÍFICO BOI DOURADO LTDA", "BOI DOURADO", "12.345.678/0001-90", "GOIÂNIA", "GO", true, {1234, 2015, 4121}},
    {2, "MATADOURO E FRIGORÍFICO SANTA LUZIA S/A", "SANTA LUZIA", "23.456.789/0001-01", "ARAÇATUBA", "SP", true, {337, 1940}},
    {3, "CARNES DO PANTANAL INDÚSTRIA E COMÉRCIO LTDA", "CARNES DO PANTANAL", "34.567.890/0001-12", "CAMPO GRANDE", "MS", false, {2500}},
    {101, "KORVA ALIMENTOS LTDA - FILIAL EXPORTAÇÃO", "KORVA EXPORT", "45.678.901/0002-23", "RONDONÓPOLIS", "MT", true, {4507, 3887, 226}},
};

struct Warehouse {
    int code;
    int company;
    const char *name;
    int active;
    // Relative to the sum of the list, which is 100 here, so warehouse 1 receives about 30% of the
    // randomly placed units. A weight of 0 keeps a warehouse in the reference data while
    // pickWeighted() never selects it.
    int weight;  // share of the boxes
};

const std::vector<Warehouse> kWarehouses = {
    {1, 1, "ALMOXARIFADO CENTRAL - PRODUTO ACABADO", 1, 30},
    {2, 1, "EXPEDIÇÃO - DOCAS", 1, 10},
    {3, 1, "ESTOQUE DE MIÚDOS E SUBPRODUTOS", 1, 10},
    {4, 1, "ALMOXARIFADO ANTIGO (DESATIVADO)", 0, 0},
    {10, 2, "CÂMARAS FRIAS - ARAÇATUBA", 1, 20},
    {11, 2, "ENTREPOSTO SÃO PAULO", 1, 8},
    {20, 3, "ESTOQUE CAMPO GRANDE", 1, 12},
    {30, 101, "TERMINAL DE EXPORTAÇÃO - SANTOS", 1, 10},
};
// Boxes booked to a warehouse code that has no row (left over from a removed warehouse).
const int kMissingWarehouse = 99;
// The warehouse whose shipped and cancelled labels may lack their exit date.
const int kDockWarehouse = 2;

struct Chamber {
    int id;
    int code;
    int number;  // 0 = none
    const char *name;
    int warehouse;
    int notForSale;  // -1 = empty
    double temperature;
    // Decides how chambersAndAddresses() fills the chamber: true gives 4 streets of 6 columns, 3
    // levels and 2 slots, so 144 addresses, and false gives 12 pallet positions.
    bool layout;
};

// stock() names two of these ids directly: chamber 1 must have a layout and chamber 3 must be
// marked not for sale, and both must belong to warehouse 1. Renumbering them would break the
// LaidOutChamber and NotForSale cases.
const std::vector<Chamber> kChambers = {
    {1, 101, 1, "CÂMARA 01 - RESFRIADOS", 1, 0, 0.5, true},
    {2, 102, 2, "CÂMARA 02 - CONGELADOS", 1, -1, -18, true},
    {3, 103, 3, "TÚNEL DE CONGELAMENTO 03", 1, 1, -30, false},
    {4, 104, 0, "ANTECÂMARA DE EXPEDIÇÃO", 2, 0, 2, false},
    {5, 105, 5, "CÂMARA 05 - MIÚDOS", 3, 0, -18, false},
    {6, 106, 6, "CÂMARA 06 - EM MANUTENÇÃO", 1, 1, 10, false},
    {7, 201, 1, "CÂMARA 01 - MATURAÇÃO", 10, 0, 0, true},
    {8, 202, 2, "CÂMARA 02 - SEQUESTRO SIF", 10, 1, -1, false},
    {9, 203, 3, "CÂMARA 03 - ESTOCAGEM", 11, 0, -20, false},
    {10, 301, 1, "CÂMARA FRIA PRINCIPAL", 20, 0, -18, false},
    {11, 302, 0, "CÂMARA PULMÃO", 20, -1, 1, false},
    {12, 401, 1, "CÂMARA DE EXPORTAÇÃO", 30, 0, -22, true},
};

struct Line {
    int key;
    int code;
    const char *name;
};

const std::vector<Line> kLines = {
    {1, 10, "BOVINOS RESFRIADOS"},      {2, 20, "BOVINOS CONGELADOS"},
    {3, 30, "MIÚDOS BOVINOS"},          {4, 40, "SUBPRODUTOS"},
    {5, 50, "TENDAL - CARCAÇAS"},       {6, 60, "EXPORTAÇÃO - CORTES NOBRES"},
    {7, 70, "EMBUTIDOS (SEM PRODUÇÃO)"},
};

const std::vector<std::pair<int, const char *>> kConservation = {
    {1, "RESFRIADO"}, {2, "CONGELADO"}, {3, "SALGADO"}, {4, "TEMPERATURA AMBIENTE"}};

struct Product {
    int code;
    const char *name;
    // Steers stock(): CCO products are the ones drawn for carcasses and for quartered boxes, while
    // MIU and SUB products make up most of what warehouse 3 holds.
    const char *classification;
    int line;          // 0 = none
    int conservation;  // 0 = none
    int family;
    int group;
    int shelfDays;
    double boxWeight;
    int pieces;
    int weight;  // share of the boxes
};

// Position matters. Index + 1 is the key stored in PRODUTO and in the stock rows, and stock()
// takes the second last entry for the NoLine case and the last for NoConservation. A new product
// therefore belongs before those two, and inserting it shifts the keys of the entries behind it.
const std::vector<Product> kProducts = {
    {1001, "PICANHA BOVINA RESFRIADA", "CSO", 1, 1, 1, 1, 60, 18.5, 14, 8},
    {1002, "ALCATRA BOVINA RESFRIADA", "CSO", 1, 1, 1, 1, 60, 22.0, 6, 6},
    {1003, "CONTRAFILÉ BOVINO RESFRIADO", "CSO", 1, 1, 1, 1, 60, 24.0, 4, 8},
    {1004, "FILÉ MIGNON BOVINO RESFRIADO", "CSO", 1, 1, 1, 1, 45, 16.0, 8, 4},
    {1005, "COXÃO MOLE BOVINO RESFRIADO", "CSO", 1, 1, 1, 1, 60, 25.0, 3, 6},
    {1006, "COXÃO DURO BOVINO RESFRIADO", "CSO", 1, 1, 1, 1, 60, 25.0, 3, 5},
    {1007, "PATINHO BOVINO RESFRIADO", "CSO", 1, 1, 1, 1, 60, 24.0, 4, 5},
    {1008, "MAMINHA BOVINA RESFRIADA", "CSO", 1, 1, 1, 1, 60, 15.0, 12, 4},
    {1009, "FRALDINHA BOVINA RESFRIADA", "CSO", 1, 1, 1, 1, 60, 14.0, 14, 4},
    {1010, "CUPIM BOVINO RESFRIADO", "CSO", 1, 1, 1, 2, 60, 20.0, 6, 3},
    {1011, "ACÉM BOVINO RESFRIADO", "CSO", 1, 1, 1, 2, 60, 26.0, 3, 5},
    {1012, "PALETA BOVINA RESFRIADA", "CSO", 1, 1, 1, 2, 60, 26.0, 2, 4},
    {2001, "MÚSCULO BOVINO CONGELADO", "CSO", 2, 2, 1, 2, 365, 25.0, 6, 4},
    {2002, "COSTELA BOVINA CONGELADA", "CSO", 2, 2, 1, 2, 365, 27.0, 3, 5},
    {2003, "CARNE MOÍDA BOVINA CONGELADA", "CSO", 2, 2, 1, 2, 365, 20.0, 20, 3},
    {2004, "LAGARTO BOVINO CONGELADO", "CSO", 2, 2, 1, 1, 365, 22.0, 5, 3},
    {2005, "MIOLO DA ALCATRA BOVINO CONGELADO", "CSO", 2, 2, 1, 1, 365, 21.0, 6, 2},
    {2006, "CAPA DE FILÉ BOVINA CONGELADA", "CSO", 2, 2, 1, 1, 365, 18.0, 8, 2},
    {2007, "PEITO BOVINO CONGELADO", "CSO", 2, 2, 1, 2, 365, 24.0, 4, 2},
    {3001, "FÍGADO BOVINO CONGELADO", "MIU", 3, 2, 2, 1, 180, 20.0, 4, 3},
    {3002, "CORAÇÃO BOVINO CONGELADO", "MIU", 3, 2, 2, 1, 180, 18.0, 9, 2},
    {3003, "LÍNGUA BOVINA CONGELADA", "MIU", 3, 2, 2, 1, 180, 15.0, 10, 2},
    {3004, "RABO BOVINO CONGELADO", "MIU", 3, 2, 2, 1, 180, 16.0, 12, 2},
    {3005, "BUCHO BOVINO CONGELADO", "MIU", 3, 2, 2, 2, 180, 19.0, 6, 2},
    {3006, "RIM BOVINO CONGELADO", "MIU", 3, 2, 2, 1, 180, 12.0, 20, 1},
    {4001, "SEBO BOVINO INDUSTRIAL", "SUB", 4, 4, 3, 1, 90, 30.0, 1, 2},
    {4002, "OSSO BOVINO SERRADO", "SUB", 4, 4, 3, 2, 30, 28.0, 1, 2},
    {4003, "COURO VERDE SALGADO", "SUB", 4, 3, 3, 3, 120, 35.0, 1, 2},
    {4004, "FARINHA DE CARNE E OSSO", "SUB", 4, 0, 3, 2, 180, 40.0, 1, 1},
    {5001, "TRASEIRO BOVINO COM OSSO", "CCO", 5, 1, 1, 3, 20, 58.0, 1, 5},
    {5002, "DIANTEIRO BOVINO COM OSSO", "CCO", 5, 1, 1, 3, 20, 48.0, 1, 4},
    {5003, "PONTA DE AGULHA BOVINA COM OSSO", "CCO", 5, 1, 1, 3, 20, 28.0, 1, 3},
    {5004, "MEIA CARCAÇA BOVINA", "CCO", 5, 1, 1, 3, 15, 120.0, 1, 3},
    {6001, "PICANHA BOVINA CONGELADA EXPORTAÇÃO", "CSO", 6, 2, 1, 1, 720, 19.0, 14, 3},
    {6002, "CONTRAFILÉ BOVINO CONGELADO EXPORTAÇÃO - COTA HILTON UNIÃO EUROPEIA", "CSO", 6, 2, 1, 1, 720, 24.5, 4, 2},
    {9001, "RETALHO BOVINO RESFRIADO", "CSO", 0, 1, 1, 2, 30, 20.0, 1, 1},
    {9002, "AMOSTRA - HAMBÚRGUER BOVINO", "CSO", 0, 0, 1, 2, 90, 5.0, 20, 1},
};

struct Family {
    int code;
    const char *name;
    std::vector<std::pair<int, const char *>> groups;
};

const std::vector<Family> kFamilies = {
    {1, "CARNE BOVINA", {{1, "CORTES DO TRASEIRO"}, {2, "CORTES DO DIANTEIRO"}, {3, "CARCAÇAS E QUARTOS"}}},
    {2, "MIÚDOS BOVINOS", {{1, "VÍSCERAS VERMELHAS"}, {2, "VÍSCERAS BRANCAS"}}},
    {3, "SUBPRODUTOS", {{1, "GORDURAS"}, {2, "OSSOS E FARINHAS"}, {3, "COUROS"}}},
};

struct Mix {
    int id;
    const char *name;
    // Product codes, not keys. referenceData() translates them with productKey(), which returns 0
    // for a code that kProducts lacks, so each code here must exist there.
    std::vector<int> productCodes;
};

const std::vector<Mix> kMixes = {
    {1, "MIX CHURRASCO", {1001, 1008, 1009, 1010, 2002}},
    {2, "MIX DIANTEIRO", {1011, 1012, 2001, 2007}},
    {3, "MIX EXPORTAÇÃO COTA HILTON", {6001, 6002}},
    {4, "MIX MIÚDOS", {3001, 3002, 3003, 3004, 3005, 3006}},
};

struct Customer {
    int code;
    const char *name;
    const char *cnpj;
    const char *city;
    const char *state;
};

const std::vector<Customer> kCustomers = {
    {1, "ATACADÃO S/A", "75.315.333/0001-09", "SÃO PAULO", "SP"},
    {2, "SUPERMERCADOS PÃO DE AÇÚCAR - CIA BRASILEIRA DE DISTRIBUIÇÃO", "47.508.411/0001-56", "SÃO PAULO", "SP"},
    {3, "ASSAÍ ATACADISTA LTDA", "06.057.223/0001-71", "RIO DE JANEIRO", "RJ"},
    {4, "AÇOUGUE E CASA DE CARNES BOI GORDO", "11.222.333/0001-44", "GOIÂNIA", "GO"},
    {5, "CHURRASCARIA FOGO DE CHÃO", "22.333.444/0001-55", "BRASÍLIA", "DF"},
    {6, "DISTRIBUIDORA DE CARNES SÃO JORGE LTDA", "33.444.555/0001-66", "BELO HORIZONTE", "MG"},
    {7, "REDE CONDOR SUPERMERCADOS", "44.555.666/0001-77", "CURITIBA", "PR"},
    {8, "MEAT IMPORT GMBH", nullptr, "HAMBURGO", nullptr},
    {9, "SHANGHAI FOOD TRADING CO.", nullptr, "XANGAI", nullptr},
    {10, "AL-BARAKA HALAL FOODS", nullptr, "DUBAI", nullptr},
};

struct Destination {
    int id;
    const char *name;
    const char *format;  // null: the default label layout
};

const std::vector<Destination> kDestinations = {
    {1, "MERCADO INTERNO", "{DD}{MM}{AA}-{PRODUTO}-{SEQ:3}"},
    {2, "UNIÃO EUROPEIA - COTA HILTON", "UE{AAAA}{MM}{DD}/{SEQ:4}"},
    {3, "CHINA", "CN-{AA}{MM}-{PRODUTO}-{SEQ:5}"},
    {4, "HALAL - ORIENTE MÉDIO", nullptr},
};

struct Contract {
    int id;
    int company;
    int customer;
    const char *description;
    const char *reference;
    int destination;
};

// Entry 0 is a real row that stands for goods without a contract. Its company and customer of 0
// are written as NULL, and it stays out of contractsOfCompany_. stock() therefore tells contract
// 0, which points at this row, from -1, which is written as NULL.
const std::vector<Contract> kContracts = {
    {0, 0, 0, "SEM CONTRATO", nullptr, 1},
    {1, 1, 1, "CONTRATO 2024/0015 - ATACADÃO S/A - CORTES RESFRIADOS TRASEIRO", "PC-458712", 1},
    {2, 1, 2, "CONTRATO 2024/0021 - PÃO DE AÇÚCAR - PROGRAMA CARNE PREMIUM", "OC 2024-000871-B", 1},
    {3, 1, 4, "PEDIDO AVULSO - AÇOUGUE BOI GORDO", nullptr, 1},
    {4, 1, 5, "CONTRATO 2024/0033 - FOGO DE CHÃO - PICANHA E FRALDINHA", "FDC-2024-33", 1},
    {5, 2, 3, "CONTRATO 2024/0102 - ASSAÍ ATACADISTA - DIANTEIRO CONGELADO", "45001877", 1},
    {6, 2, 6, "CONTRATO 2024/0107 - DISTRIBUIDORA SÃO JORGE", "SJ/0107", 1},
    {7, 2, 9, "EXPORTAÇÃO CHINA - SHANGHAI FOOD - MIÚDOS CONGELADOS", "SFT-CN-2024-0042", 3},
    {8, 3, 7, "CONTRATO 2024/0210 - REDE CONDOR - CORTES RESFRIADOS", "CONDOR-210", 1},
    {9, 3, 10, "EXPORTAÇÃO HALAL - AL-BARAKA - DIANTEIRO", "ALB 7781", 4},
    {10, 101, 8, "EXPORTAÇÃO UE COTA HILTON - MEAT IMPORT GMBH - LOTE 12", "MI-HILTON-12", 2},
    {11, 101, 9, "EXPORTAÇÃO CHINA - SHANGHAI FOOD - CORTES CONGELADOS", "SFT-CN-2024-0057", 3},
};

const std::vector<std::pair<const char *, const char *>> kSpecies = {
    {"PRD", "PRODUÇÃO PRÓPRIA"},
    {"TRE", "TRANSFERÊNCIA ENTRE EMPRESAS - ENTRADA"},
    {"TRF", "TRANSFERÊNCIA ENTRE ALMOXARIFADOS"},
    {"DEV", "DEVOLUÇÃO DE CLIENTE"},
    {"REP", "REPROCESSO"},
    {"REE", "REEMBALAGEM"},
    {"AJE", "AJUSTE DE INVENTÁRIO - ENTRADA"},
    {"CPR", "COMPRA DE TERCEIROS"},
    {"IND", "RETORNO DE INDUSTRIALIZAÇÃO"},
    {"CON", "RETORNO DE CONSIGNAÇÃO"},
    {"AMO", "AMOSTRA"},
    {"BON", "BONIFICAÇÃO RECEBIDA"},
    {"DES", "DESOSSA"},
    {"QUA", "QUARTEAMENTO"},
    {"MAT", "MATURAÇÃO"},
    {"CGL", "CONGELAMENTO"},
    {"DCG", "DESCONGELAMENTO"},
    {"SEL", "SELEÇÃO DE CORTES"},
    {"EXP", "PRODUÇÃO PARA EXPORTAÇÃO"},
    {"HAL", "ABATE HALAL"},
    {"KOS", "ABATE KOSHER"},
    {"SIS", "RASTREADO SISBOV"},
    {"ORG", "ORGÂNICO CERTIFICADO"},
    {"TEM", "TEMPERADO"},
    {"POR", "PORCIONADO"},
    {"EMV", "EMBALADO A VÁCUO"},
    {"RDM", "RENDIMENTO DE MIÚDOS"},
    {"SBP", "SUBPRODUTO DE ABATE"},
    {"GRX", "GRAXARIA"},
    {"CUR", "CURTUME"},
    {"ARM", "ARMAZENAGEM DE TERCEIROS"},
    {"FIS", "RETENÇÃO FISCAL - SIF"},
};

// Inspection numbers of other establishments whose boxes come in by transfer or purchase.
const std::vector<int> kOtherSifs = {18,   42,   76,   97,   145,  271,  385,  409,  431,  457,  508,  640,  705,
                                     791,  862,  1011, 1260, 1475, 1608, 1751, 1884, 2019, 2146, 2378, 2583, 2779,
                                     2937, 3048, 3250, 3464, 3669, 3815, 4029, 4238, 4400, 4612, 4836, 5053};

const std::vector<const char *> kRanchers = {
    "JOÃO BATISTA DE OLIVEIRA", "MARIA APARECIDA DOS SANTOS", "AGROPECUÁRIA TRÊS MARIAS LTDA",
    "JOSÉ CARLOS FERREIRA",     "ANTÔNIO MARCOS PEREIRA",     "PECUÁRIA SANTA HELENA S/A",
    "SEBASTIÃO RODRIGUES LIMA", "CONCEIÇÃO DE FÁTIMA ALVES",  "AGRO BOI BRANCO LTDA",
};
const std::vector<const char *> kFarms = {
    "FAZENDA SANTA FÉ",    "FAZENDA BOA VISTA",  "FAZENDA SÃO JOÃO DO ARAGUAIA", "FAZENDA TRÊS IRMÃOS",
    "FAZENDA ÁGUA LIMPA",  "FAZENDA PARAÍSO",    "FAZENDA RIO VERDE",            "FAZENDA CAPÃO ALTO",
};

struct SlaughterLine {
    int id;
    int code;
    const char *name;
};
const std::vector<SlaughterLine> kSlaughterLines = {
    {1, 1, "LINHA 1 - NOVILHO PRECOCE"}, {2, 2, "LINHA 2 - BOI COMUM"}, {3, 3, "LINHA 3 - VACA"}, {4, 4, "LINHA 4 - EXPORTAÇÃO UE"}};

struct Nomenclature {
    int id;
    int code;
    const char *name;
    int line;
};
const std::vector<Nomenclature> kNomenclatures = {
    {1, 101, "NOVILHO PRECOCE ATÉ 24 MESES", 1}, {2, 102, "BOI INTEIRO", 2},   {3, 103, "BOI CASTRADO", 2},
    {4, 104, "VACA", 3},                         {5, 105, "NOVILHA", 3},       {6, 106, "BOI RASTREADO SISBOV", 4},
};

// A 24-bit Windows bitmap of a two-colour emblem, as the ERP keeps company logos.
std::vector<unsigned char> logoBitmap(int company) {
    const int width = 64, height = 32;
    // Bitmap rows are padded to a multiple of 4 bytes. At 64 pixels the 192 bytes need no padding,
    // but a width of 65 would turn 195 bytes into 196.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int imageBytes = rowBytes * height;
    // The 54 bytes are the 14-byte file header and the 40-byte info header, and the whole image
    // takes 54 + 192 * 32 = 6198 bytes. Header fields not set below rely on the zero fill, among
    // them the compression field, where 0 means uncompressed.
    std::vector<unsigned char> bmp(size_t(54 + imageBytes), 0);
    // Writes the lowest byte first, as the format requires, whatever the byte order of the
    // machine.
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, std::uint32_t(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, std::uint32_t(imageBytes));
    // Each triple is blue, green, red, the order in which a 24-bit bitmap stores a pixel, so {40,
    // 30, 160} is a red. Companies 1 and 101 both give remainder 1 and share a colour.
    const unsigned char colours[][3] = {{40, 30, 160}, {20, 110, 20}, {0, 0, 0}, {120, 60, 0}};
    const unsigned char *ink = colours[company % 4];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The image is half as high as it is wide, so dy is doubled before the circle test.
            // The disc of radius 28 thus comes out as an ellipse 28 pixels to each side and 14 up
            // and down. Points with both distances at most 4 stay white, which leaves a small hole
            // in the centre.
            int dx = x - width / 2, dy = (y - height / 2) * 2;
            bool inside = dx * dx + dy * dy < 28 * 28 && (std::abs(dx) > 4 || std::abs(dy) > 4);
            size_t at = size_t(54 + y * rowBytes + x * 3);
            for (int c = 0; c < 3; ++c) bmp[at + size_t(c)] = inside ? ink[c] : 255;
        }
    }
    return bmp;
}

std::string twoDigits(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// ------------------------------------------------------------------ the generator

struct Address {
    int id;
    int chamber;
};

struct Animal {
    int id;
    int lot;        // NUMERO_LOTE of its slaughter lot
    int nomenclature;
};

struct PlanningItem {
    int id;
    int table;
    // Fixed by the box that created the item. Later boxes with the same table and product reuse
    // the stored value, whatever contract they carry themselves.
    bool hasContract;
};

class Generator {
public:
    // The floor drops any time of day, so that whole-day offsets from today_ stay whole numbers.
    // The options are copied but the sink is held by reference and must outlive the generator.
    Generator(DemoSink &sink, const DemoOptions &options)
        : sink_(sink), options_(options), random_(options.seed), today_(std::floor(options.today)) {}

    void run() {
        referenceData();
        slaughter();
        stock();
        sink_.finish();
    }

private:
    DemoSink &sink_;
    DemoOptions options_;
    Random random_;
    double today_;

    // stock() reads this with operator[], which adds an empty list for a warehouse without
    // chambers, such as kMissingWarehouse. Emptiness has to be tested before a pick.
    std::map<int, std::vector<int>> chambersOfWarehouse_;
    std::map<int, std::vector<Address>> addressesOfChamber_;
    std::map<int, std::vector<int>> contractsOfCompany_;
    std::map<int, std::vector<Animal>> animalsOfCompany_;
    // This map and the three after it remember rows already written and also number them: a new id
    // is the map's size + 1. That holds as long as entries are never erased and an id is taken
    // before its entry is added.
    std::map<std::pair<int, int>, int> planningTables_;           // (company, production day) -> table
    std::map<std::pair<int, int>, PlanningItem> planningItems_;   // (table, product) -> item
    std::map<std::pair<int, int>, int> separationLots_;           // (table, number) -> lot
    std::map<std::pair<int, int>, int> preLabels_;                // (lot, product) -> pre-label
    // Both totals are summed up while the reference rows are written, so they match the lists
    // without a second constant to maintain. pickWeighted() depends on them being complete.
    int productWeightTotal_ = 0;
    int warehouseWeightTotal_ = 0;

    // 0 means that no such warehouse exists; stock() then falls back to company 1.
    int companyOfWarehouse(int warehouse) const {
        for (const auto &w : kWarehouses)
            if (w.code == warehouse) return w.company;
        return 0;
    }

    void referenceData() {
        {
            // The empty column list makes the INSERT cover the whole table in its declared order,
            // so the bind numbers follow the schema. The last argument is the number of values and
            // has to match the table's columns.
            auto s = sink_.table("KORVA_FIS.EMPRESA", "", 7);
            for (const auto &c : kCompanies) {
                s->bind(1, c.code).bind(2, c.name).bind(3, c.tradeName).bind(4, c.cnpj).bind(5, c.city).bind(6, c.state);
                if (c.logo) {
                    auto bmp = logoBitmap(c.code);
                    s->bindBlob(7, bmp.data(), int(bmp.size()));
                }
                s->run();
            }
        }
        {
            // Every user sees the plant companies; the export branch only its manager.
            auto s = sink_.table("KORVA.USUARIO_EMPRESA", "", 2);
            for (const auto &c : kCompanies) s->bind(1, c.code == 101 ? "GERENTE" : "*").bind(2, c.code).run();
        }
        for (const auto &f : kFamilies) {
            sink_.table("KORVA_MAT.FAMILIA", "", 2)->bind(1, f.code).bind(2, f.name).run();
            for (const auto &g : f.groups)
                sink_.table("KORVA_MAT.GRUPO", "", 3)->bind(1, f.code).bind(2, g.first).bind(3, g.second).run();
        }
        {
            auto s = sink_.table("KORVA_MAT.ESPECIE", "", 2);
            for (const auto &e : kSpecies) s->bind(1, e.first).bind(2, e.second).run();
        }
        {
            auto s = sink_.table("KORVA_MAT.ALMOXARIFADO", "", 4);
            for (const auto &w : kWarehouses) {
                s->bind(1, w.code).bind(2, w.company).bind(3, w.name).bind(4, w.active).run();
                warehouseWeightTotal_ += w.weight;
            }
        }
        chambersAndAddresses();
        {
            auto s = sink_.table("KORVA_VEN.LINHA", "", 3);
            for (const auto &l : kLines) s->bind(1, l.key).bind(2, l.code).bind(3, l.name).run();
        }
        {
            auto s = sink_.table("KORVA_VEN.TIPO_CONSERVACAO", "", 2);
            for (const auto &c : kConservation) s->bind(1, c.first).bind(2, c.second).run();
        }
        {
            auto material = sink_.table("KORVA_MAT.MATERIAL", "", 5);
            auto product = sink_.table("KORVA_VEN.PRODUTO", "", 9);
            for (size_t i = 0; i < kProducts.size(); ++i) {
                const Product &p = kProducts[i];
                // Product 1001 becomes material 51001. stock() repeats this sum for its own
                // material column, so the two must change together.
                int materialCode = 50000 + p.code;
                material->bind(1, materialCode).bind(2, p.name).bind(3, p.family).bind(4, p.group).bind(5, "KG").run();
                // The key i + 1 is the same number that productKey() returns and that stock()
                // computes from the product's index, which links the tables without a lookup.
                product->bind(1, int(i + 1)).bind(2, p.code).bind(3, p.name);
                p.line ? product->bind(4, p.line) : product->bindNull(4);
                p.conservation ? product->bind(5, p.conservation) : product->bindNull(5);
                product->bind(6, materialCode).bind(7, p.classification).bind(8, p.shelfDays).bind(9, p.boxWeight);
                product->run();
                productWeightTotal_ += p.weight;
            }
        }
        {
            auto mix = sink_.table("KORVA_VEN.PRODUTO_MIX", "", 2);
            auto item = sink_.table("KORVA_VEN.PRODUTO_MIX_ITEM", "", 2);
            for (const auto &m : kMixes) {
                mix->bind(1, m.id).bind(2, m.name).run();
                for (int code : m.productCodes) item->bind(1, m.id).bind(2, productKey(code)).run();
            }
        }
        {
            auto s = sink_.table("KORVA_VEN.CLIENTE", "", 5);
            for (const auto &c : kCustomers)
                s->bind(1, c.code).bind(2, c.name).bind(3, c.cnpj).bind(4, c.city).bind(5, c.state).run();
        }
        {
            auto s = sink_.table("KORVA_PEC.DESTINO_ABATE", "", 3);
            for (const auto &d : kDestinations) s->bind(1, d.id).bind(2, d.name).bind(3, d.format).run();
        }
        {
            auto s = sink_.table("KORVA_VEN.ORDEM_VENDA", "", 7);
            for (const auto &c : kContracts) {
                s->bind(1, c.id);
                c.company ? s->bind(2, c.company) : s->bindNull(2);
                c.customer ? s->bind(3, c.customer) : s->bindNull(3);
                s->bind(4, c.description).bind(5, c.reference).bind(6, c.destination);
                s->bindDate(7, today_ - 200 + c.id * 7).run();
                if (c.company) contractsOfCompany_[c.company].push_back(c.id);
            }
        }
        {
            auto s = sink_.table("KORVA_VEN.PARAMETROS", "", 2);
            s->bind(1, 1).bind(2, 1).run();
            s->bind(1, 2).bind(2, 10).run();
            s->bind(1, 3).bind(2, 20).run();  // the export branch has no row: no default warehouse
        }
        {
            auto s = sink_.table("KORVA_PCP.PARAMETROS", "", 3);
            s->bind(1, 1).bind(2, 1).bind(3, "##.##.##-####-###").run();
            s->bind(1, 2).bind(2, 0).bind(3, "######/#######").run();
            s->bind(1, 3).bindNull(2).bindNull(3).run();
            s->bind(1, 101).bind(2, 1).bind(3, "EXP-##########").run();
        }
    }

    void chambersAndAddresses() {
        auto chamber = sink_.table("KORVA_MAT.CAMARA", "", 17);
        auto address = sink_.table("KORVA_MAT.ENDERECO_ALMOXARIFADO", "", 10);
        int addressId = 0;
        for (const auto &c : kChambers) {
            chamber->bind(1, c.id).bind(2, c.code);
            c.number ? chamber->bind(3, c.number) : chamber->bindNull(3);
            chamber->bind(4, c.name).bind(5, c.warehouse);
            c.notForSale >= 0 ? chamber->bind(6, c.notForSale) : chamber->bindNull(6);
            chamber->bind(7, c.temperature);
            if (c.layout) {
                // Address code: chamber code (3 digits), street (2), column (2), level (1), slot (1).
                const int layout[] = {1, 3, 4, 2, 6, 2, 8, 1, 9, 1};
                // Five pairs of start position and length, bound to columns 8 to 17. The pair 4, 2
                // says that the street begins at the fourth digit of the address code and takes
                // two digits.
                for (int i = 0; i < 10; ++i) chamber->bind(8 + i, layout[i]);
            }
            chamber->run();
            chambersOfWarehouse_[c.warehouse].push_back(c.id);
            if (c.layout) {
                for (int street = 1; street <= 4; ++street)
                    for (int column = 1; column <= 6; ++column)
                        for (int level = 1; level <= 3; ++level)
                            for (int slot = 1; slot <= 2; ++slot) {
                                // Chamber code 101, street 2, column 3, level 1, slot 2 gives
                                // 101020312. The parts must fit the digit counts in the layout
                                // above, so a tenth column is possible but a tenth level or slot
                                // would run into its neighbour.
                                long long code = c.code * 1000000LL + street * 10000 + column * 100 + level * 10 + slot;
                                std::string description = "RUA " + twoDigits(street) + " COL " + twoDigits(column) +
                                                          " NÍVEL " + std::to_string(level) + " APTO " + std::to_string(slot);
                                address->bind(1, ++addressId).bind(2, c.id).bind(3, c.warehouse).bind(4, code);
                                // The top level of the last column gets 0 here, which is 8 of the
                                // 144 addresses. They still join addressesOfChamber_ below, so
                                // boxes can be placed there.
                                address->bind(5, description).bind(6, column == 6 && level == 3 ? 0 : 1);
                                address->bind(7, twoDigits(street)).bind(8, twoDigits(column));
                                address->bind(9, std::to_string(level)).bind(10, std::to_string(slot)).run();
                                addressesOfChamber_[c.id].push_back({addressId, c.id});
                            }
            } else {
                for (int n = 1; n <= 12; ++n) {
                    // Codes here are shorter than in a laid-out chamber: chamber 103 has 10301 to
                    // 10312, and the twelfth position gets 0 in column 6.
                    address->bind(1, ++addressId).bind(2, c.id).bind(3, c.warehouse).bind(4, c.code * 100 + n);
                    address->bind(5, "POSIÇÃO DE PALETE " + twoDigits(n)).bind(6, n == 12 ? 0 : 1).run();
                    addressesOfChamber_[c.id].push_back({addressId, c.id});
                }
            }
        }
    }

    void slaughter() {
        {
            auto s = sink_.table("KORVA_PEC.LINHA_ABATE", "", 3);
            for (const auto &l : kSlaughterLines) s->bind(1, l.id).bind(2, l.code).bind(3, l.name).run();
        }
        {
            auto s = sink_.table("KORVA_PEC.NOMENCLATURA_ABATE", "", 4);
            for (const auto &n : kNomenclatures) s->bind(1, n.id).bind(2, n.code).bind(3, n.name).bind(4, n.line).run();
        }
        auto order = sink_.table("KORVA_PEC.ORDEM_COMPRA_GADO", "", 7);
        auto lot = sink_.table("KORVA_PEC.LOTE_ABATE", "", 5);
        auto animal = sink_.table("KORVA_PEC.REGISTRO_ABATE", "", 10);
        int orderId = 0, lotId = 0, animalId = 0;
        for (const auto &company : kCompanies) {
            for (int o = 1; o <= 6; ++o) {
                // The six orders lie about 25 days apart: the first falls 155 to 146 days before
                // today and the sixth 30 to 21 days before.
                double orderDate = today_ - 180 + o * 25 + random_.below(10);
                int animals = 0;
                int lots = 2 + random_.below(3);
                order->bind(1, ++orderId).bind(2, company.code).bind(3, company.code * 1000 + o).bindDate(4, orderDate);
                // Chained calls are evaluated from left to right since C++17, so the rancher is
                // drawn before the farm. The planned head count, lots * 20, has to agree with the
                // loop that writes 20 animals per lot.
                order->bind(5, random_.pick(kRanchers)).bind(6, random_.pick(kFarms)).bind(7, lots * 20).run();
                for (int l = 1; l <= lots; ++l) {
                    // Company 101, order 2, lot 3 gives 1010203. The number stays unique while a
                    // company has fewer than 100 orders and an order fewer than 100 lots.
                    int lotNumber = company.code * 10000 + o * 100 + l;
                    double slaughterDay = std::min(today_, orderDate + 2 + l);
                    lot->bind(1, ++lotId).bind(2, orderId).bind(3, lotNumber).bindDate(4, slaughterDay).bind(5, l).run();
                    for (int a = 1; a <= 20; ++a) {
                        const Nomenclature &n = random_.pick(kNomenclatures);
                        // The animals counter runs on through the lots of one order. The time
                        // starts from 06:00, a quarter of a day, and adds 1/200 of a day or 7.2
                        // minutes per animal, so the twentieth is dated 08:24.
                        animal->bind(1, ++animalId).bind(2, lotId).bind(3, ++animals).bindDate(4, slaughterDay + 0.25 + a / 200.0);
                        animal->bind(5, n.line);
                        // The second half is classified apart now and then.
                        if (random_.chance(0.3))
                            animal->bind(6, random_.pick(kSlaughterLines).id);
                        else
                            animal->bindNull(6);
                        animal->bind(7, n.id);
                        if (random_.chance(0.3))
                            animal->bind(8, random_.pick(kNomenclatures).id);
                        else
                            animal->bindNull(8);
                        animal->bind(9, round3(110 + random_.unit() * 40)).bind(10, round3(108 + random_.unit() * 40)).run();
                        // stock() later picks the origin of carcasses and boxes from this list,
                        // which is why the slaughter rows have to be written first.
                        animalsOfCompany_[company.code].push_back({animalId, lotNumber, n.id});
                    }
                }
            }
        }
    }

    int productKey(int code) const {
        for (size_t i = 0; i < kProducts.size(); ++i)
            if (kProducts[i].code == code) return int(i + 1);
        return 0;
    }

    // Draws r below total and subtracts one weight after another until r turns negative. With
    // weights 30, 10, 10 and r = 35, the first leaves 5 and the second -5, so the index is 1.
    // Total must be the sum of the weights: a larger one would favour the last entry, a smaller
    // one would cut off the end.
    int pickWeighted(int total, auto weightOf, int count) {
        int r = random_.below(total);
        for (int i = 0; i < count; ++i) {
            r -= weightOf(i);
            if (r < 0) return i;
        }
        return count - 1;
    }

    // The production-planning chain of a box: planning table of the company's production day, its
    // item for the product (with the traceability code and contract), and for some boxes the
    // separation lot and pre-label they were packed under.
    PlanningItem planningItem(int company, int productionDay, int product, int contract, int sif) {
        // Looks up the table for this company and day and writes a row just on the first request,
        // so that boxes made on one day share it. The iterator is replaced after the insert
        // because the failed search left it at end().
        auto tableKey = std::make_pair(company, productionDay);
        auto t = planningTables_.find(tableKey);
        if (t == planningTables_.end()) {
            int id = int(planningTables_.size()) + 1;
            sink_.table("KORVA_PCP.TABELA_PCP", "", 4)->bind(1, id).bind(2, company).bindDate(3, double(productionDay))
                .bind(4, "PROGRAMAÇÃO DE PRODUÇÃO " + std::to_string(productionDay)).run();
            t = planningTables_.emplace(tableKey, id).first;
        }
        auto itemKey = std::make_pair(t->second, product);
        auto i = planningItems_.find(itemKey);
        if (i == planningItems_.end()) {
            int id = int(planningItems_.size()) + 1;
            int y, m, d;
            civilFromDays(productionDay, y, m, d);
            char code[32];
            // Two digits each for year, month and day, four for the inspection number and three
            // for the product. For 5 March 2024, number 337 and product key 9 the code is
            // 2403050337009. It uses the product key and not the code, and its inspection number
            // comes from the first box of the item.
            std::snprintf(code, sizeof code, "%02d%02d%02d%04d%03d", y % 100, m, d, sif % 10000, product);
            auto s = sink_.table("KORVA_PCP.ITEM_TABELA_PCP", "", 7);
            s->bind(1, id).bind(2, t->second).bind(3, product).bind(4, company);
            // Some items were planned without a traceability code.
            if (random_.chance(0.9)) s->bind(5, code); else s->bindNull(5);
            contract >= 0 ? s->bind(6, contract) : s->bindNull(6);
            s->bind(7, 50 + random_.below(400)).run();
            i = planningItems_.emplace(itemKey, PlanningItem{id, t->second, contract >= 0}).first;
        }
        return i->second;
    }

    // Spreads the boxes of one planning table over up to three numbered lots, with one pre-label
    // for each product in a lot. Lots and pre-labels are written on first use and then shared,
    // while the closing row is written for each box.
    void separationLot(int boxId, int company, const PlanningItem &item, int productionDay, int product) {
        int number = 1 + random_.below(3);
        auto lotKey = std::make_pair(item.table, number);
        auto l = separationLots_.find(lotKey);
        if (l == separationLots_.end()) {
            int id = int(separationLots_.size()) + 1;
            sink_.table("KORVA_PCP.LOTE_SEPARACAO", "", 5)->bind(1, id).bind(2, company).bind(3, item.table).bindDate(4, double(productionDay)).bind(5, number).run();
            l = separationLots_.emplace(lotKey, id).first;
        }
        auto preKey = std::make_pair(l->second, product);
        auto p = preLabels_.find(preKey);
        if (p == preLabels_.end()) {
            int id = int(preLabels_.size()) + 1;
            sink_.table("KORVA_PCP.PRE_ETIQUETA", "", 4)->bind(1, id).bind(2, l->second).bind(3, item.table).bind(4, product).run();
            p = preLabels_.emplace(preKey, id).first;
        }
        // The fraction 0.4 puts the time at 09:36. The table must be open, so this method works
        // just between the start and the end of stock().
        automaticProduction_->bind(1, boxId).bind(2, p->second).bindDate(3, double(productionDay) + 0.4).bind(4, ++automaticProductionId_).run();
    }

    std::unique_ptr<DemoTable> automaticProduction_;
    int automaticProductionId_ = 0;

    // Cases every database must show, whatever its size: the first boxes are bent to one case each.
    enum Case {
        // The values count up from 0 because stock() casts the unit number to a Case. SecondExpiry
        // must follow a box, whose product and day it repeats. CaseCount doubles as the mark of an
        // unforced unit. The 21 cases make 22 rows, since the duplicated carcass takes two, so a
        // database of fewer rows ends before the later ones.
        NoChamber, NoContract, ContractZero, NoLine, NoConservation, CarcassDuplicated, OneBand, TwoBands,
        SecondBandOnly, Blocked, NotForSale, LaidOutChamber, ShippedWithExit, ShippedWithoutExit,
        CancelledWithExit, CancelledWithoutExit, MissingWarehouse, NoWeight, CarcassReleasedForExit,
        SeparationLot, SecondExpiry, CaseCount
    };

    void stock() {
        // The columns are named here, so the numbers 1 to 34 in the bind calls below follow this
        // list and not the table's own order. A column added in the middle shifts the numbers
        // after it.
        auto box = sink_.table("KORVA.POSICAO_ETIQUETA",
                               "ID, TIPO, TIPO_CLASSIFICACAO, CANCELADO, EXPEDIDO, "
                               "LIBERADO_ENTRADA, LIBERADO_SAIDA, BLOQUEADO, DATA_PRODUCAO, DATA_ETIQUETA, "
                               "DATA_MOVIMENTACAO_SAIDA, DATA_VALIDADE, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
                               "SEQUENCIAL_LINHA, ID_ORDEM_VENDA, ID_CAMARA, ID_ENDERECO_ALMOXARIFADO, ID_PALLET, "
                               "CODIGO_ALMOXARIFADO, CODIGO_SIF, ESPECIE_MOVIMENTO, ID_TIPO_CONSERVACAO, CODIGO_MATERIAL, "
                               "ID_NOMENCLATURA_ABATE, ID_REGISTRO_ABATE, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, NUMERO_CAIXA, "
                               "PESO, QUANTIDADE, NUMERO_LOTE_ABATE, ID_POSICAO",
                               34);
        auto quartering = sink_.table("KORVA_PCP.QUARTEIO", "ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA, ID_QUARTEIO", 4);
        int quarteringId = 0;
        automaticProduction_ =
            sink_.table("KORVA_PCP.PRODUCAO_AUTOMATICA", "ID_LOTE_ENTRADA, ID_PRE_ETIQUETA, DATA, ID_PRODUCAO_AUTOMATICA", 4);

        std::vector<int> carcassProducts, offalAndByProducts;
        for (size_t i = 0; i < kProducts.size(); ++i) {
            std::string cls = kProducts[i].classification;
            if (cls == "CCO") carcassProducts.push_back(int(i));
            if (cls == "MIU" || cls == "SUB") offalAndByProducts.push_back(int(i));
        }

        long long rows = 0;
        int lastProductIndex = 0;
        double lastProductionDay = today_;
        const long long boxNumber = 100000;
        // Boxes and carcasses count their ids separately, and the start at 5000001 keeps the two
        // ranges apart for up to five million boxes.
        int nextBoxId = 1, nextCarcassId = 5000001;
        // A unit is one box or carcass and rows counts what is written. They differ because a
        // duplicated carcass takes two rows, and it is rows that ends the loop.
        for (long long unit = 0; rows < options_.boxes; ++unit) {
            Case forced = unit < CaseCount ? Case(unit) : CaseCount;
            bool carcass = forced == CarcassDuplicated || forced == CarcassReleasedForExit ||
                           (forced == CaseCount && random_.chance(0.06));

            // Where the unit lies.
            int warehouse;
            // Forced cases go where their condition can be met: a lacking exit date at the docks,
            // the two chamber cases in warehouse 1. Other units land in the missing warehouse
            // about once in a thousand, and the rest follow the warehouse weights.
            if (forced == MissingWarehouse) {
                warehouse = kMissingWarehouse;
            } else if (forced == ShippedWithoutExit || forced == CancelledWithoutExit) {
                warehouse = kDockWarehouse;
            } else if (forced == NotForSale || forced == LaidOutChamber) {
                warehouse = 1;
            } else if (forced == CaseCount && random_.chance(0.001)) {
                warehouse = kMissingWarehouse;
            } else {
                warehouse = kWarehouses[size_t(pickWeighted(warehouseWeightTotal_, [](int i) { return kWarehouses[size_t(i)].weight; },
                                                            int(kWarehouses.size())))].code;
            }
            int company = companyOfWarehouse(warehouse);
            if (company == 0) company = 1;  // the missing warehouse belonged to the first plant

            // What it holds.
            int productIndex;
            // The three band cases are boxes and not carcasses, but they need a CCO product,
            // because the quartering step below writes rows just for boxes of that class.
            if (carcass || forced == OneBand || forced == TwoBands || forced == SecondBandOnly)
                productIndex = random_.pick(carcassProducts);
            else if (forced == NoLine)
                productIndex = int(kProducts.size()) - 2;
            else if (forced == NoConservation)
                productIndex = int(kProducts.size()) - 1;
            else if (forced == SecondExpiry)
                productIndex = lastProductIndex;
            else if (warehouse == 3 && random_.chance(0.8))
                productIndex = random_.pick(offalAndByProducts);
            else
                productIndex = pickWeighted(productWeightTotal_, [](int i) { return kProducts[size_t(i)].weight; },
                                            int(kProducts.size()));
            const Product &product = kProducts[size_t(productIndex)];
            int productKeyValue = productIndex + 1;

            int chamber = 0;
            const auto &chambers = chambersOfWarehouse_[warehouse];
            if (forced == NotForSale) chamber = 3;
            else if (forced == LaidOutChamber) chamber = 1;
            else if (forced != NoChamber && !chambers.empty() && random_.chance(0.75)) chamber = random_.pick(chambers);
            int address = 0;
            if (chamber && (forced == LaidOutChamber || random_.chance(0.7)))
                address = random_.pick(addressesOfChamber_[chamber]).id;
            // The condition is (chamber && chance), so a unit without a chamber gets no pallet and
            // uses up no draw. Pallet numbers run from 1 to 5000, and 0 is written as NULL.
            int pallet = chamber && random_.chance(0.6) ? 1 + random_.below(5000) : 0;

            int contract = -1;  // none
            if (forced == ContractZero) contract = 0;
            else if (forced == NoContract) contract = -1;
            else if (!carcass) {
                // One draw decides three ways: below 0.5 a contract of the company, from 0.5 to
                // 0.6 contract 0, above that none. For a company without contracts the first range
                // would fall through to contract 0 as well. Carcasses skip this and keep -1.
                double r = random_.unit();
                const auto &own = contractsOfCompany_[company];
                if (r < 0.5 && !own.empty()) contract = random_.pick(own);
                else if (r < 0.6) contract = 0;
            }

            // When.
            int age = std::min(random_.below(420), random_.below(420));  // recent production is commoner
            double productionDay = forced == SecondExpiry ? lastProductionDay : today_ - age;
            // Carcasses and about three in ten boxes get a time between 06:00 and 19:59, and the
            // others stay at midnight. Only production carries it: productionDay has to remain a
            // whole number because it keys the planning tables and is the base of the expiry.
            double production = productionDay;
            if (carcass || random_.chance(0.3)) production += (6 + random_.below(14 * 60) / 60.0) / 24.0;
            // Labelling falls on the production day or one of the next two, between 07:00 and
            // 16:59, but no later than 06:00 today.
            double labelled = std::min(today_ + 0.25, productionDay + random_.below(3) + (7 + random_.below(600) / 60.0) / 24.0);
            // Some boxes of a day carry an earlier expiry (packed from older material).
            double expiry = productionDay + product.shelfDays - (forced == SecondExpiry || (forced == CaseCount && random_.chance(0.1)) ? 5 : 0);

            // Status.
            int cancelled = 0, shipped = 0, blocked = 0;
            double exitAt = -1;
            bool withoutExit = false;
            if (forced == ShippedWithExit || forced == ShippedWithoutExit) shipped = 1;
            else if (forced == CancelledWithExit || forced == CancelledWithoutExit) cancelled = 1;
            else if (forced == CaseCount) {
                double r = random_.unit();
                if (r < 0.12) shipped = 1;
                else if (r < 0.15) cancelled = 1;
            }
            if (shipped || cancelled) {
                // The exit follows the label by half a day up to about 30 days. The cap of 07:12
                // today lies above the cap of 06:00 on the label, so an exit cannot come before
                // its label.
                exitAt = std::min(today_ + 0.3, labelled + 0.5 + random_.below(30 * 24) / 24.0);
                // Only the docks ever forget the exit date, and only of recent production there.
                withoutExit = forced == ShippedWithoutExit || forced == CancelledWithoutExit ||
                              (forced == CaseCount && warehouse == kDockWarehouse && random_.chance(0.1));
                // These two cases move into the last 30 days. Label and expiry have to be set
                // again with the new day, and this must happen before the planning step, which
                // looks up its table by productionDay.
                if (forced == ShippedWithoutExit || forced == CancelledWithoutExit) {
                    production = productionDay = today_ - random_.below(30);
                    labelled = productionDay + 0.4;
                    expiry = productionDay + product.shelfDays;
                }
                if (withoutExit) exitAt = -1;
            }
            if (forced == Blocked || (forced == CaseCount && random_.chance(0.03))) blocked = 1;

            // The draw stands first, so it is made for forced cases too, although they take the
            // company's own number in any case. Of the other units about one in five carries a
            // number from kOtherSifs.
            int sif = random_.chance(0.8) || forced != CaseCount ? random_.pick(kCompanies[companyIndex(company)].sifs)
                                                                 : random_.pick(kOtherSifs);
            const char *species = random_.chance(0.7) || forced != CaseCount ? "PRD" : random_.pick(kSpecies).first;

            // Varies the nominal weight from 85% to 115%: 18.5 becomes 15.725 to 21.275.
            double weight = round3(product.boxWeight * (0.85 + 0.3 * random_.unit()));
            bool noWeight = forced == NoWeight || (forced == CaseCount && random_.chance(0.002));

            // Slaughter origin.
            const auto &animals = animalsOfCompany_[company];
            // Points into the list that slaughter() filled, which must not grow while the pointer
            // is in use. Carcasses and CCO products have an origin whenever the company has
            // animals, and other boxes get one in about 80% of cases.
            const Animal *origin = nullptr;
            if (!animals.empty() && (carcass || product.classification == std::string("CCO") || random_.chance(0.8)))
                origin = &animals[size_t(random_.below(int(animals.size())))];

            // Planning chain (boxes only).
            PlanningItem item{0, 0, false};
            bool planned = !carcass && (forced == SeparationLot || random_.chance(0.9));
            if (planned) {
                // The item takes the box's own contract if that is above 0. Otherwise it gets one
                // of the company's contracts in about 80% of cases, or -1, so a planning item can
                // have a contract that its box lacks.
                int itemContract = contract > 0 ? contract : (random_.chance(0.8) && !contractsOfCompany_[company].empty()
                                                                  ? random_.pick(contractsOfCompany_[company]) : -1);
                // The separation step below asks for an item with a contract, so this case
                // replaces a missing one with the company's first.
                if (forced == SeparationLot && itemContract < 0) itemContract = contractsOfCompany_[company].front();
                item = planningItem(company, int(productionDay), productKeyValue, itemContract, sif);
            }

            int id = carcass ? nextCarcassId++ : nextBoxId++;
            // A duplicated carcass is written as two rows that share the id and the other values
            // and differ just in column 34, the row number.
            int copies = 1;
            if (carcass && (forced == CarcassDuplicated || (forced == CaseCount && random_.chance(0.15)))) copies = 2;
            // Carcass rows: some lack the classification; some are not yet released for entry.
            bool unclassified = carcass && forced == CaseCount && random_.chance(0.1);
            bool releasedForEntry = !(carcass && forced == CaseCount && random_.chance(0.1));
            bool releasedForExit = carcass && (forced == CarcassReleasedForExit || (forced == CaseCount && random_.chance(0.1)));

            // Testing rows here as well makes the total come out exactly at options_.boxes. A pair
            // that starts on the last free row loses its second copy.
            for (int copy = 0; copy < copies && rows < options_.boxes; ++copy, ++rows) {
                box->bind(1, id).bind(2, carcass ? "G" : "E");
                unclassified ? box->bindNull(3) : box->bind(3, product.classification);
                box->bind(4, cancelled).bind(5, shipped);
                if (carcass) {
                    // The two release flags exist for carcasses; boxes get NULL in both columns.
                    box->bind(6, releasedForEntry ? 1 : 0).bind(7, releasedForExit ? 1 : 0);
                } else {
                    box->bindNull(6).bindNull(7);
                }
                box->bind(8, blocked).bindDate(9, production).bindDate(10, labelled);
                exitAt >= 0 ? box->bindDate(11, exitAt) : box->bindNull(11);
                box->bindDate(12, expiry).bind(13, productKeyValue).bind(14, product.code).bind(15, product.name);
                product.line ? box->bind(16, product.line) : box->bindNull(16);
                contract >= 0 ? box->bind(17, contract) : box->bindNull(17);
                chamber ? box->bind(18, chamber) : box->bindNull(18);
                address ? box->bind(19, address) : box->bindNull(19);
                pallet ? box->bind(20, pallet) : box->bindNull(20);
                box->bind(21, warehouse).bind(22, sif).bind(23, species);
                product.conservation ? box->bind(24, product.conservation) : box->bindNull(24);
                box->bind(25, 50000 + product.code);
                // Carcass rows name their animal directly. Boxes leave both columns empty and
                // carry the slaughter lot in column 33, and boxes of CCO products are tied to the
                // animal through the quartering rows.
                if (carcass && origin) box->bind(26, origin->nomenclature).bind(27, origin->id);
                else box->bindNull(26).bindNull(27);
                if (planned) box->bind(28, item.table).bind(29, item.id);
                else box->bindNull(28).bindNull(29);
                box->bind(30, carcass ? (long long)id : boxNumber + id);
                noWeight ? box->bindNull(31).bindNull(32) : box->bind(31, weight).bind(32, product.pieces);
                origin ? box->bind(33, origin->lot) : box->bindNull(33);
                box->bind(34, rows + 1);
                box->run();
            }
            // Carcasses end here, without quartering or separation. They also do not update the
            // two remembered values, so SecondExpiry repeats the product and day of a box.
            if (carcass) continue;
            lastProductIndex = productIndex;
            lastProductionDay = productionDay;

            // Quartering of carcass boxes: one half, the other, both, or an unnumbered half.
            if (product.classification == std::string("CCO") && origin) {
                // 0 is the first half, 1 the second, 2 both, 3 a row without a band number and 4
                // no row at all. Unforced boxes fall into them with 40%, 25%, 15%, 5% and 15%: a
                // draw of 0.7 passes 0.4 and 0.65 and gives 2.
                int pattern;
                if (forced == OneBand) pattern = 0;
                else if (forced == TwoBands) pattern = 2;
                else if (forced == SecondBandOnly) pattern = 1;
                else {
                    double r = random_.unit();
                    pattern = r < 0.4 ? 0 : r < 0.65 ? 1 : r < 0.8 ? 2 : r < 0.85 ? 3 : 4;
                }
                if (pattern == 0 || pattern == 2) quartering->bind(1, id).bind(2, origin->id).bind(3, 1).bind(4, ++quarteringId).run();
                if (pattern == 1 || pattern == 2) quartering->bind(1, id).bind(2, origin->id).bind(3, 2).bind(4, ++quarteringId).run();
                if (pattern == 3) quartering->bind(1, id).bind(2, origin->id).bindNull(3).bind(4, ++quarteringId).run();
            }
            // Only items sold under a contract reach a slaughter destination and its lot layout.
            if (planned && item.hasContract && (forced == SeparationLot || random_.chance(0.4)))
                separationLot(id, company, item, int(productionDay), productKeyValue);
        }
        // A member outlives this method, unlike the other two tables. Releasing it here means that
        // none of the three is still held when run() calls finish().
        automaticProduction_.reset();
    }

    static size_t companyIndex(int code) {
        for (size_t i = 0; i < kCompanies.size(); ++i)
            if (kCompanies[i].code == code) return i;
        // An unknown code yields the first company. stock() has already replaced company 0 by 1,
        // so it always finds a match.
        return 0;
    }
};

// ------------------------------------------------------------------ the SQLite host database

class SqliteTable : public DemoTable {
public:
    SqliteTable(sqlite3 *db, const std::string &sql) : statement_(db, sql) {}
    DemoTable &bind(int index, long long value) override { return done(statement_.bind(index, value)); }
    DemoTable &bind(int index, double value) override { return done(statement_.bind(index, value)); }
    DemoTable &bind(int index, std::string_view value) override { return done(statement_.bind(index, value)); }
    // Dates are stored as a plain floating-point day count with the time as the fraction, so 0.25
    // stands for 06:00.
    DemoTable &bindDate(int index, double days) override { return done(statement_.bind(index, days)); }
    DemoTable &bindNull(int index) override { return done(statement_.bindNull(index)); }
    DemoTable &bindBlob(int index, const void *data, int size) override {
        return done(statement_.bindBlob(index, data, size));
    }
    void run() override { statement_.run(); }

private:
    // The bind calls of Statement return the statement. This drops that result and returns the
    // table, so that the calls can be chained through the interface.
    DemoTable &done(Statement &) { return *this; }
    Statement statement_;
};

// SCHEMA.NAME lives in the SQLite file as SCHEMA__NAME.
class SqliteSink : public DemoSink {
public:
    // Borrows the connection, which must stay open for as long as the sink or a table made by it
    // is in use.
    explicit SqliteSink(sqlite3 *db) : db_(db) {}
    // Prepares one INSERT that the caller runs many times. KORVA_VEN.LINHA with no columns and a
    // count of 3 becomes INSERT INTO KORVA_VEN__LINHA VALUES (?1, ?2, ?3). Names and columns go
    // into the SQL as text, since placeholders can stand for values but not for names.
    std::unique_ptr<DemoTable> table(std::string_view name, std::string_view columns, int count) override {
        std::string table(name);
        if (auto dot = table.find('.'); dot != std::string::npos) table.replace(dot, 1, "__");
        std::string sql = "INSERT INTO " + table;
        if (!columns.empty()) sql += " (" + std::string(columns) + ")";
        sql += " VALUES (";
        for (int i = 1; i <= count; ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        sql += ")";
        return std::make_unique<SqliteTable>(db_, sql);
    }
    // Building the indexes after the last row costs less than updating them on each insert, and
    // the statistics need both rows and indexes in place. It all happens inside the caller's
    // transaction.
    void finish() override {
        createIndexes(db_);
        // Statistics over every row: a sample of the first rows of each index tells the planner that a
        // kind (E or G) picks out a thousand rows, and it then reads most of the table through an index.
        execute(db_, "PRAGMA analysis_limit = 0; ANALYZE;");
    }

private:
    sqlite3 *db_;
};

}  // namespace

// Midnight of the current day in the machine's time zone. The tm structure counts years from 1900
// and months from 0, hence the two corrections.
double localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Fills in the day on a copy, because the caller's options are const, and refuses a negative count
// before anything is written. A count of 0 is valid and gives the reference and slaughter rows
// without stock.
void generateDemoData(DemoSink &sink, const DemoOptions &options) {
    DemoOptions effective = options;
    if (effective.today <= 0) effective.today = localToday();
    if (effective.boxes < 0) throw HostDatabaseError("the number of boxes cannot be negative");
    Generator(sink, effective).run();
}

void generateDemoData(sqlite3 *db, const DemoOptions &options) {
    // One transaction around all inserts avoids a commit per row.
    execute(db, "BEGIN");
    try {
        SqliteSink sink(db);
        generateDemoData(sink, options);
        execute(db, "COMMIT");
    } catch (...) {
        // Calls SQLite directly and ignores the result, so that a failing rollback cannot replace
        // the exception that is being passed on. Under createDemoDatabase the journal is off and a
        // rollback cannot restore anything; there the removal of the file does the cleaning up.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void createDemoDatabase(const std::string &path, const DemoOptions &options) {
    // Stands before the try block on purpose: its exception must not reach the handler below,
    // which would delete the file that was already there.
    if (std::filesystem::exists(path)) throw HostDatabaseError(path + " already exists; choose a new file");
    try {
        // Declared inside the try block, so that the connection is destroyed before the handler
        // removes the file.
        HostConnection connection(path, true);
        sqlite3 *db = connection.handle();
        // Nothing else uses the file while it is built: no journal and no syncs until it is complete.
        execute(db, "PRAGMA page_size = 8192; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                    "PRAGMA cache_size = -131072; PRAGMA temp_store = MEMORY;");
        createSchema(db);
        generateDemoData(db, options);
        // The plant's database: write-ahead logging, so that a report reading it never makes the
        // plant's writers wait, nor a writer its readers (with a rollback journal a reader's lock
        // blocks every commit for as long as a statement runs).
        execute(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
    } catch (...) {
        // The overload with an error code does not throw, so a failed removal cannot hide the
        // exception that is rethrown below.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

}  // namespace est03::host
