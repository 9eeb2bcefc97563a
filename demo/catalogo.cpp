// The fictitious municipality's chart, budget and figures. Amounts in cents ('-separated, last group
// the cents): 3'850'000'00 is R$ 3.850.000,00.
#include "demo/catalogo.h"

namespace demo {

// Returns twelve relative weights, January first, for the given profile. Callers divide a yearly
// amount by the sum of the weights, so the rows need not add up to 100. The sums are 1200 for
// Uniforme and Fpm, 1000 for Iptu, 1300 for Folha, 100 for Investimento and 1050 for
// PrimeiroTrimestre. Under Folha, for example, 1'300'00 spreads as 100'00 in each month from
// January to November and 200'00 in December.
const std::vector<int>& pesosMensais(Sazonalidade s) {
    // The tables are function-local statics. Each is built once on first call, so the returned
    // reference stays valid for the rest of the program and every call with the same profile
    // returns the same vector.
    static const std::vector<int> uniforme = {95, 92, 104, 98, 101, 97, 103, 99, 96, 105, 100, 110};
    static const std::vector<int> iptu = {40, 160, 150, 140, 90, 70, 60, 60, 60, 60, 60, 50};
    static const std::vector<int> fpm = {105, 115, 80, 95, 105, 80, 90, 85, 75, 95, 100, 175};
    static const std::vector<int> folha = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200};
    // A zero weight gives a zero amount for that month, and the journal generator then writes no
    // rows for it. An Investimento amount therefore lands only in April, July and September, in
    // the ratio 40:20:40.
    static const std::vector<int> investimento = {0, 0, 0, 40, 0, 0, 20, 0, 40, 0, 0, 0};
    static const std::vector<int> primeiroTrimestre = {250, 200, 150, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    // Uniforme breaks out to the shared return below, which also serves any value outside the
    // listed enumerators.
    switch (s) {
        case Sazonalidade::Iptu: return iptu;
        case Sazonalidade::Fpm: return fpm;
        case Sazonalidade::Folha: return folha;
        case Sazonalidade::Investimento: return investimento;
        case Sazonalidade::PrimeiroTrimestre: return primeiroTrimestre;
        case Sazonalidade::Uniforme: break;
    }
    return uniforme;
}

// Source groups as code and name pairs, with the code first as NomeCodigo keeps it. The codes are
// the same two-digit strings that Receita, Ficha and RestoPagar carry in their fongrupo fields,
// such as "05" on the SUS revenues and the budget lines they fund.
const std::vector<NomeCodigo>& fontesGrupo() {
    // Static like the weight tables: initialized once, returned by reference and never modified.
    static const std::vector<NomeCodigo> v = {
        {"01", "Tesouro"},
        {"02", "Transferências e Convênios Estaduais - Vinculados"},
        {"03", "Recursos Próprios de Fundos Especiais de Despesa - Vinculados"},
        {"04", "Recursos Próprios da Administração Indireta"},
        {"05", "Transferências e Convênios Federais - Vinculados"},
        {"06", "Outras Fontes de Recursos"},
        {"07", "Operações de Crédito"},
    };
    return v;
}

// Earmarkings as group, code and name. A group may carry several codes (312 has 001 and 002), so
// an earmarking is identified by the pair, as in the vingrupo and vincodigo fields of the revenue,
// budget-line and carried-commitment tables. Code "000" marks the general entry of a group.
const std::vector<Vinculo>& vinculos() {
    static const std::vector<Vinculo> v = {
        {"110", "000", "Geral"},
        {"220", "000", "Ensino - Geral"},
        {"310", "000", "Saúde - Geral"},
        {"311", "000", "Saúde - Rendimentos de Aplicações Financeiras"},
        {"312", "001", "Atenção Básica - Piso Fixo"},
        {"312", "002", "Atenção Básica - Educação Permanente"},
        {"313", "001", "Atenção de Média e Alta Complexidade"},
        {"314", "001", "Vigilância em Saúde"},
        {"315", "001", "Assistência Farmacêutica Básica"},
        {"317", "001", "Investimentos na Rede de Serviços de Saúde"},
        {"500", "000", "Assistência Social - Geral"},
    };
    return v;
}

// Expenditure categories in dotted form. Besides the categories the budget lines are appropriated
// on, it holds 3.3.90.47.12, which appears only as the commitment category of ficha 114, under an
// appropriation on 3.3.90.47.00.
const std::vector<NomeCodigo>& categorias() {
    static const std::vector<NomeCodigo> v = {
        {"3.1.90.01.00", "Aposentadorias, Reserva Remunerada e Reformas"},
        {"3.1.90.03.00", "Pensões"},
        {"3.1.90.11.00", "Vencimentos e Vantagens Fixas - Pessoal Civil"},
        {"3.3.71.70.00", "Rateio pela Participação em Consórcio Público"},
        {"3.3.90.30.00", "Material de Consumo"},
        {"3.3.90.32.00", "Material, Bem ou Serviço para Distribuição Gratuita"},
        {"3.3.90.36.00", "Outros Serviços de Terceiros - Pessoa Física"},
        {"3.3.90.39.00", "Outros Serviços de Terceiros - Pessoa Jurídica"},
        {"3.3.90.47.00", "Obrigações Tributárias e Contributivas"},
        {"3.3.90.47.12", "Contribuição para o PIS/PASEP"},
        {"3.3.90.48.00", "Outros Auxílios Financeiros a Pessoas Físicas"},
        {"4.4.90.51.00", "Obras e Instalações"},
        {"4.4.90.52.00", "Equipamentos e Material Permanente"},
    };
    return v;
}

// Subfunctions referenced by the budget lines. Besides the health subfunctions 301 to 306, the
// entries 122, 128 and 131 also appear under function 10.
const std::vector<NomeCodigo>& subfuncoes() {
    static const std::vector<NomeCodigo> v = {
        {"122", "Administração Geral"},
        {"128", "Formação de Recursos Humanos"},
        {"131", "Comunicação Social"},
        {"244", "Assistência Comunitária"},
        {"301", "Atenção Básica"},
        {"302", "Assistência Hospitalar e Ambulatorial"},
        {"303", "Suporte Profilático e Terapêutico"},
        {"304", "Vigilância Sanitária"},
        {"305", "Vigilância Epidemiológica"},
        {"306", "Alimentação e Nutrição"},
        {"361", "Ensino Fundamental"},
        {"451", "Infraestrutura Urbana"},
    };
    return v;
}

using S = Sazonalidade;

// Revenue table, one Receita per entry in its field order. The journal generator keeps its
// per-revenue monthly arrays in this order, so an entry's position matters there as well as its
// contents.
const std::vector<Receita>& receitas() {
    // Several entries share a journal code and differ only by earmarking or source group. The
    // three SUS entries share 17180311, and the three bank-yield entries share 13210011 but differ
    // in fongrupo. Worked example: IPTU - Principal has an updated forecast of 3'850'000'00 +
    // 150'000'00 = 4'000'000'00. Its collection of 3'912'486'37 gets 40/1000 of it in January
    // under the Iptu weights, about 156'499'45. Only entries with a nonzero percentualFundeb get
    // the monthly deduction, and three entries carry a refund.
    static const std::vector<Receita> v = {
        // Taxes (own resources)
        {"11120111", "11120200", "IPTU - Principal", "01", "110", "000", 3'850'000'00, 150'000'00, 3'912'486'37, 0, 8'215'40, S::Iptu},
        {"11130311", "11120431", "IRRF - Rendimentos do Trabalho", "01", "110", "000", 2'100'000'00, 0, 2'216'903'85, 0, 0, S::Uniforme},
        {"11180141", "11120800", "ITBI - Principal", "01", "110", "000", 1'300'000'00, 200'000'00, 1'447'220'10, 0, 0, S::Uniforme},
        {"11180231", "11130500", "ISS - Principal", "01", "110", "000", 6'500'000'00, 0, 6'288'415'64, 0, 0, S::Uniforme},
        // Tax debt
        {"11120113", "19311100", "IPTU - Dívida Ativa", "01", "110", "000", 900'000'00, 0, 712'338'91, 0, 0, S::Iptu},
        {"11180233", "19311300", "ISS - Dívida Ativa", "01", "110", "000", 350'000'00, 0, 298'104'27, 0, 0, S::Uniforme},
        // Interest and fines
        {"11120114", "19113800", "IPTU - Multas e Juros de Mora", "01", "110", "000", 180'000'00, 0, 164'772'58, 0, 0, S::Iptu},
        {"11180234", "19131100", "ISS - Dívida Ativa - Multas e Juros de Mora", "01", "110", "000", 60'000'00, 20'000'00, 71'409'33, 0, 0, S::Uniforme},
        // Federal transfers
        {"17180121", "17210102", "Cota-Parte do FPM", "01", "110", "000", 28'000'000'00, 1'500'000'00, 29'184'765'22, 20, 0, S::Fpm},
        {"17180151", "17210105", "Cota-Parte do ITR", "01", "110", "000", 420'000'00, 0, 389'601'17, 20, 0, S::Uniforme},
        {"17180611", "17213600", "Transferência do ICMS - Desoneração - LC 87/96", "01", "110", "000", 95'000'00, -10'000'00, 88'432'08, 20, 0, S::Uniforme},
        {"17180131", "17210104", "Cota-Parte do FPM - 1% Dezembro", "01", "110", "000", 320'000'00, 0, 316'254'10, 20, 0, S::Fpm},
        // State transfers
        {"17280111", "17220101", "Cota-Parte do ICMS", "01", "110", "000", 33'000'000'00, 0, 32'455'109'48, 20, 0, S::Uniforme},
        {"17280121", "17220102", "Cota-Parte do IPVA", "01", "110", "000", 4'800'000'00, 0, 5'013'877'26, 20, 0, S::PrimeiroTrimestre},
        {"17280131", "17220104", "Cota-Parte do IPI sobre Exportação", "01", "110", "000", 260'000'00, 0, 243'318'90, 20, 0, S::Uniforme},
        {"17280141", "17220113", "Cota-Parte da CIDE", "01", "110", "000", 90'000'00, 0, 84'115'72, 0, 0, S::Uniforme},
        // Health transfers
        {"17180311", "17213300", "SUS - Atenção Básica", "05", "312", "001", 2'400'000'00, 0, 2'463'118'40, 0, 0, S::Uniforme},
        {"17180311", "17213300", "SUS - Média e Alta Complexidade", "05", "313", "001", 3'100'000'00, 250'000'00, 3'298'227'15, 0, 12'480'00, S::Uniforme},
        {"17180311", "17213300", "SUS - Vigilância em Saúde", "05", "314", "001", 310'000'00, 0, 296'550'00, 0, 0, S::Uniforme},
        {"17280311", "17223300", "Estado - Assistência Farmacêutica Básica", "02", "315", "001", 540'000'00, 0, 501'210'33, 0, 0, S::Uniforme},
        {"24180311", "24710100", "SUS - Investimentos na Rede de Serviços", "05", "317", "001", 800'000'00, 0, 650'000'00, 0, 0, S::Investimento},
        {"19229911", "19220400", "Restituição de Convênios - Saúde", "06", "312", "001", 20'000'00, 0, 18'340'60, 0, 0, S::Uniforme},
        // Yield of bank deposits
        {"13210011", "13250103", "Rendimentos de Aplicação - Recursos do SUS", "05", "311", "000", 36'000'00, 0, 41'877'19, 0, 850'25, S::Uniforme},
        {"13210011", "13250106", "Rendimentos de Aplicação - Recursos do Estado", "02", "311", "000", 6'000'00, 0, 7'231'54, 0, 0, S::Uniforme},
        {"13210011", "13250101", "Rendimentos de Aplicação - Recursos Livres", "01", "110", "000", 150'000'00, 0, 172'405'88, 0, 0, S::Uniforme},
    };
    return v;
}

// Budget lines, one Ficha per entry in its field order. The journal generator keeps its per-line
// monthly arrays in this order and finds lines by their ficha number.
const std::vector<Ficha>& fichas() {
    // Every entry keeps pago <= liquidado <= empenhado. The generator caps liquidation by
    // commitment and payment by liquidation month by month, and any amount above a cap would not
    // be posted. Ficha numbers must stay unique, and 101 and 103 must exist, because the generator
    // looks them up by number and throws otherwise. As an example, ficha 101 on the Folha profile
    // commits 8'102'345'67 as about 623'257'35 a month, with twice that in December.
    // classificaNoDiario is set only on 103, 106 and 501.
    static const std::vector<Ficha> v = {
        // Health (function 10)
        {101, "02", "021", "10", "301", "0010", "2010", "3.1.90.11.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         7'800'000'00, 450'000'00, 0, 8'102'345'67, 8'050'112'40, 7'921'806'13, S::Folha, "Servidores da Saúde - Folha de Pagamento"},
        {102, "02", "021", "10", "301", "0010", "2011", "3.3.90.30.00", "90", "05", "312", "001", nullptr, nullptr, nullptr, false,
         1'200'000'00, 300'000'00, 50'000'00, 1'318'442'90, 1'205'337'18, 1'150'902'55, S::Uniforme, "Distribuidora Farmacêutica São Lucas Ltda"},
        {103, "02", "021", "10", "302", "0011", "2020", "3.3.90.39.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, true,
         3'600'000'00, 400'000'00, 120'000'00, 3'702'118'35, 3'540'227'81, 3'398'004'27, S::Uniforme, "Hospital Nossa Senhora da Conceição"},
        {104, "02", "021", "10", "302", "0011", "2021", "3.3.90.39.00", "90", "05", "313", "001", nullptr, nullptr, nullptr, false,
         3'000'000'00, 350'000'00, 0, 3'227'906'44, 3'101'559'02, 2'988'415'70, S::Uniforme, "Laboratório de Análises Clínicas Vida Ltda"},
        {105, "02", "021", "10", "303", "0010", "2012", "3.3.90.32.00", "90", "02", "315", "001", nullptr, nullptr, nullptr, false,
         520'000'00, 0, 0, 488'210'66, 470'003'19, 455'118'37, S::Uniforme, "Farmácia Popular do Vale Ltda"},
        {106, "02", "021", "10", "304", "0012", "2030", "3.3.90.30.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, true,
         180'000'00, 0, 20'000'00, 142'877'35, 139'650'20, 136'281'44, S::Uniforme, "Comercial Três Irmãos Ltda"},
        {107, "02", "021", "10", "305", "0012", "2031", "3.3.90.36.00", "90", "05", "314", "001", nullptr, nullptr, nullptr, false,
         300'000'00, 0, 0, 281'340'00, 270'500'00, 259'800'00, S::Uniforme, "José Antônio Nogueira"},
        {108, "02", "021", "10", "306", "0010", "2013", "3.3.90.30.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         95'000'00, 0, 0, 88'764'21, 86'002'90, 83'415'67, S::Uniforme, "Laticínios Serra Azul Ltda"},
        {109, "02", "021", "10", "122", "0013", "2040", "3.1.90.01.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         620'000'00, 0, 0, 611'284'52, 611'284'52, 611'284'52, S::Folha, "Instituto de Previdência dos Servidores Municipais"},
        {110, "02", "021", "10", "122", "0013", "2040", "3.1.90.03.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         190'000'00, 0, 0, 184'906'31, 184'906'31, 184'906'31, S::Folha, "Instituto de Previdência dos Servidores Municipais"},
        {111, "02", "021", "10", "122", "0013", "2041", "3.1.90.11.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         2'100'000'00, 150'000'00, 0, 2'211'608'77, 2'198'440'05, 2'160'271'92, S::Folha, "Servidores da Saúde - Folha de Pagamento"},
        {112, "02", "021", "10", "302", "0011", "1020", "4.4.90.52.00", "90", "05", "317", "001", nullptr, nullptr, nullptr, false,
         800'000'00, 0, 0, 642'300'00, 598'760'00, 598'760'00, S::Investimento, "Medical Equipamentos Hospitalares Ltda"},
        // Public consortium (modality 71): appropriation counts, expenditure does not.
        {113, "02", "021", "10", "302", "0011", "2022", "3.3.71.70.00", "71", "01", "310", "000", nullptr, nullptr, nullptr, false,
         960'000'00, 0, 0, 960'000'00, 960'000'00, 880'000'00, S::Uniforme, "Consórcio Intermunicipal de Saúde do Vale"},
        // PIS/PASEP (category 3.3.90.47.12) committed on a 3.3.90.47 line.
        {114, "02", "021", "10", "301", "0010", "2014", "3.3.90.47.00", "90", "01", "310", "000", nullptr, nullptr, "3.3.90.47.12", false,
         150'000'00, 0, 0, 138'220'45, 138'220'45, 138'220'45, S::Uniforme, "Receita Federal do Brasil - PIS/PASEP"},
        // Health subfunctions outside the typical ones.
        {115, "02", "021", "10", "131", "0013", "2042", "3.3.90.39.00", "90", "01", "310", "000", nullptr, nullptr, nullptr, false,
         120'000'00, 0, 0, 98'450'00, 96'210'00, 91'850'00, S::Uniforme, "Rádio Vale FM Comunicações Ltda"},
        {116, "02", "021", "10", "128", "0013", "2043", "3.3.90.39.00", "90", "05", "312", "002", nullptr, nullptr, nullptr, false,
         80'000'00, 0, 0, 61'280'50, 58'900'10, 55'430'80, S::Uniforme, "Escola de Saúde Pública Regional"},
        // Appropriation without earmarking; its expenditure is earmarked 310.
        {117, "02", "021", "10", "301", "0010", "2015", "3.3.90.39.00", "90", "01", nullptr, nullptr, "310", "000", nullptr, false,
         1'400'000'00, 0, 0, 1'352'119'08, 1'301'406'63, 1'270'555'19, S::Uniforme, "Clínica Médica Boa Saúde S/S"},
        // Other functions
        {201, "03", "031", "12", "361", "0020", "2050", "3.1.90.11.00", "90", "01", "220", "000", nullptr, nullptr, nullptr, false,
         14'500'000'00, 600'000'00, 0, 14'602'331'18, 14'580'114'62, 14'311'902'07, S::Folha, "Servidores da Educação - Folha de Pagamento"},
        {301, "01", "011", "04", "122", "0001", "2001", "3.3.90.39.00", "90", "01", "110", "000", nullptr, nullptr, nullptr, false,
         2'800'000'00, 0, 100'000'00, 2'597'443'21, 2'501'376'90, 2'433'018'55, S::Uniforme, "Papelaria e Informática Central Ltda"},
        {401, "04", "041", "15", "451", "0030", "1010", "4.4.90.51.00", "90", "01", "110", "000", nullptr, nullptr, nullptr, false,
         3'500'000'00, 0, 0, 2'946'100'00, 2'410'775'35, 2'410'775'35, S::Investimento, "Construtora Horizonte Ltda"},
        {501, "05", "051", "08", "244", "0040", "2060", "3.3.90.48.00", "90", "01", "500", "000", nullptr, nullptr, nullptr, true,
         600'000'00, 0, 0, 540'000'00, 540'000'00, 535'500'00, S::Uniforme, "Beneficiários de Auxílio Eventual"},
    };
    return v;
}

// Commitments carried over from the previous year. Their pkemp values 1 to 3 sit below 1001, the
// first key the generator gives to the year's own commitments, so the keys do not collide. Each
// keeps pago <= liquidado <= inscrito. The first entry is liquidated in full and paid 84'910'00 of
// its 86'420'35, which leaves 1'510'35 open.
const std::vector<RestoPagar>& restosPagar() {
    static const std::vector<RestoPagar> v = {
        {1, 1842, "10.305.0012.2031", "3.3.90.30.00", "01", "310", "000", 86'420'35, 86'420'35, 84'910'00, "Comercial Três Irmãos Ltda"},
        {2, 1907, "10.302.0011.2021", "3.3.90.39.00", "05", "313", "001", 212'000'00, 212'000'00, 212'000'00, "Laboratório de Análises Clínicas Vida Ltda"},
        {3, 1655, "12.361.0020.2050", "3.3.90.30.00", "01", "220", "000", 45'300'00, 45'300'00, 45'300'00, "Papelaria e Informática Central Ltda"},
    };
    return v;
}

namespace {

// Chart rows for years from 2018 on, in the dotted form that codigoPontuado produces. The
// anonymous namespace keeps this table reachable only through receitasSinteticas. Some rows are
// the dotted form of a revenue's new journal code, such as 1112.01.11.00 for 11120111. Others,
// such as 1112.00.00.00, match no revenue code.
const std::vector<NomeCodigo>& rectabNovo() {
    static const std::vector<NomeCodigo> v = {
        {"1000.00.00.00", "Receitas Correntes"},
        {"1100.00.00.00", "Impostos, Taxas e Contribuições de Melhoria"},
        {"1112.00.00.00", "Impostos sobre o Patrimônio"},
        {"1112.01.11.00", "IPTU - Principal"},
        {"1112.01.13.00", "IPTU - Dívida Ativa"},
        {"1112.01.14.00", "IPTU - Multas e Juros de Mora"},
        {"1113.00.00.00", "Impostos sobre a Renda"},
        {"1113.03.11.00", "IRRF - Rendimentos do Trabalho - Principal"},
        {"1118.00.00.00", "Impostos Específicos de Estados, DF e Municípios"},
        {"1118.01.41.00", "ITBI - Principal"},
        {"1118.02.31.00", "ISS - Principal"},
        {"1118.02.33.00", "ISS - Dívida Ativa"},
        {"1118.02.34.00", "ISS - Dívida Ativa - Multas e Juros de Mora"},
        {"1300.00.00.00", "Receita Patrimonial"},
        {"1321.00.11.00", "Remuneração de Depósitos Bancários - Principal"},
        {"1700.00.00.00", "Transferências Correntes"},
        {"1718.00.00.00", "Transferências da União e de suas Entidades"},
        {"1718.01.21.00", "Cota-Parte do FPM - Cota Mensal - Principal"},
        {"1718.01.31.00", "Cota-Parte do FPM - 1% Dezembro - Principal"},
        {"1718.01.51.00", "Cota-Parte do ITR - Principal"},
        {"1718.03.11.00", "Transferências do SUS - Bloco de Custeio - Principal"},
        {"1718.06.11.00", "Transferência do ICMS - Desoneração - LC 87/96"},
        {"1728.00.00.00", "Transferências dos Estados e de suas Entidades"},
        {"1728.01.11.00", "Cota-Parte do ICMS - Principal"},
        {"1728.01.21.00", "Cota-Parte do IPVA - Principal"},
        {"1728.01.31.00", "Cota-Parte do IPI - Municípios - Principal"},
        {"1728.01.41.00", "Cota-Parte da CIDE - Principal"},
        {"1728.03.11.00", "Transferências do Estado - Programas de Saúde"},
        {"1900.00.00.00", "Outras Receitas Correntes"},
        {"1922.99.11.00", "Outras Restituições - Principal"},
        {"2000.00.00.00", "Receitas de Capital"},
        {"2418.03.11.00", "Transferências do SUS - Bloco de Investimentos"},
    };
    return v;
}

// The same shape for the earlier chart, where the dotted rows follow the old journal codes:
// 1112.02.00.00 for 11120200 and 1931.11.00.00 for 19311100. The three bank-yield entries that
// share one new code map here to three distinct rows: 1325.01.01.00, 1325.01.03.00 and
// 1325.01.06.00.
const std::vector<NomeCodigo>& rectabAntigo() {
    static const std::vector<NomeCodigo> v = {
        {"1000.00.00.00", "Receitas Correntes"},
        {"1100.00.00.00", "Receita Tributária"},
        {"1112.00.00.00", "Impostos sobre o Patrimônio e a Renda"},
        {"1112.02.00.00", "Imposto Predial e Territorial Urbano - IPTU"},
        {"1112.04.31.00", "IRRF - Rendimentos do Trabalho"},
        {"1112.08.00.00", "Imposto sobre Transmissão Inter Vivos - ITBI"},
        {"1113.00.00.00", "Impostos sobre a Produção e a Circulação"},
        {"1113.05.00.00", "Imposto sobre Serviços de Qualquer Natureza - ISS"},
        {"1300.00.00.00", "Receita Patrimonial"},
        {"1325.01.01.00", "Remuneração de Depósitos de Recursos Não Vinculados"},
        {"1325.01.03.00", "Remuneração de Depósitos de Recursos do SUS"},
        {"1325.01.06.00", "Remuneração de Depósitos de Recursos do Estado - Saúde"},
        {"1700.00.00.00", "Transferências Correntes"},
        {"1721.00.00.00", "Transferências da União"},
        {"1721.01.02.00", "Cota-Parte do Fundo de Participação dos Municípios"},
        {"1721.01.04.00", "Cota-Parte do FPM - 1% Dezembro"},
        {"1721.01.05.00", "Cota-Parte do Imposto Territorial Rural"},
        {"1721.33.00.00", "Transferências de Recursos do SUS - Fundo a Fundo"},
        {"1721.36.00.00", "Transferência do ICMS - Desoneração - LC 87/96"},
        {"1722.00.00.00", "Transferências dos Estados"},
        {"1722.01.01.00", "Cota-Parte do ICMS"},
        {"1722.01.02.00", "Cota-Parte do IPVA"},
        {"1722.01.04.00", "Cota-Parte do IPI sobre Exportação"},
        {"1722.01.13.00", "Cota-Parte da CIDE"},
        {"1722.33.00.00", "Transferências de Recursos do Estado para o SUS"},
        {"1900.00.00.00", "Outras Receitas Correntes"},
        {"1911.38.00.00", "Multas e Juros de Mora do IPTU"},
        {"1913.11.00.00", "Multas e Juros de Mora da Dívida Ativa do ISS"},
        {"1922.04.00.00", "Restituições de Convênios"},
        {"1931.11.00.00", "Receita da Dívida Ativa do IPTU"},
        {"1931.13.00.00", "Receita da Dívida Ativa do ISS"},
        {"2000.00.00.00", "Receitas de Capital"},
        {"2471.01.00.00", "Transferências de Convênios da União para o SUS"},
    };
    return v;
}

}  // namespace

// Chooses the table by chart, not by year. The journal generator picks the new chart for years
// after 2017, so a caller that wants matching tables passes that same test.
const std::vector<NomeCodigo>& receitasSinteticas(bool planoNovo) { return planoNovo ? rectabNovo() : rectabAntigo(); }

std::string codigoPontuado(const std::string& c) {
    // Right-pads with zeros to ten characters before slicing. A code that is already ten or more
    // characters long is used as it is, and characters past the tenth are dropped by the last
    // slice. A two-digit code such as 17 becomes 1700000000.
    std::string d = c + std::string(c.size() < 10 ? 10 - c.size() : 0, '0');
    // Slices the padded code into 4, 2, 2 and 2 characters, so 1112011100 becomes 1112.01.11.00,
    // the RECTAB form of journal code 11120111.
    return d.substr(0, 4) + "." + d.substr(4, 2) + "." + d.substr(6, 2) + "." + d.substr(8, 2);
}

}  // namespace demo
