// The peer: what a Firebird user might write instead of the plug-in, in
// Node.js with a Firebird driver over the client library (so it reaches the
// same embedded engine) and a fake-data library. It prepares the same INSERT
// once and executes it once per record in one transaction, with values of the
// same shapes as the generation run.
//
// Usage: node peer.mjs PATH RECORDS
import { createNativeClient, getDefaultLibraryFilename } from 'node-firebird-driver-native';
import { faker } from '@faker-js/faker';

const [path, recordsText] = process.argv.slice(2);
if (!path || !/^[0-9]+$/.test(recordsText ?? '')) {
    console.error('usage: node peer.mjs PATH RECORDS');
    process.exit(2);
}
const records = Number(recordsText);

const DAY = 24 * 60 * 60 * 1000;
const today = new Date();
today.setHours(0, 0, 0, 0);
const from = new Date(today.getTime() - 30 * DAY);
const to = new Date(today.getTime() + 30 * DAY);

// One record's values in column order: the ranges and lengths of the run's
// field settings (bench/common/BenchFields.cpp).
function record() {
    const date = faker.date.between({ from, to });
    date.setHours(0, 0, 0, 0);
    return [
        faker.number.int({ min: -32768, max: 32766 }),
        faker.number.int({ min: -2147483648, max: 2147483646 }),
        faker.number.int({ min: -9999999, max: 9999998 }),
        faker.number.float({ min: 0, max: 999999.99, fractionDigits: 2 }),
        faker.string.sample({ min: 1, max: 40 }),
        faker.string.sample(8),
        date,
        faker.date.between({ from, to }),
        Buffer.from(faker.string.sample(8)),
        faker.datatype.boolean(),
    ];
}

const columns =
    'N_SMALL,N_BIG,N_NUMERIC,N_DOUBLE,S_VARCHAR,S_CHAR,D_DATE,D_TIMESTAMP,S_TEXT,B_FLAG';
const client = createNativeClient(getDefaultLibraryFilename());
try {
    const start = process.hrtime.bigint();
    const attachment = await client.connect(path, { username: 'SYSDBA' });
    const transaction = await attachment.startTransaction();
    const statement = await attachment.prepare(
        transaction, `INSERT INTO BENCH_DATA (${columns}) VALUES (?,?,?,?,?,?,?,?,?,?)`);
    for (let i = 0; i < records; ++i)
        await statement.execute(transaction, record());
    await statement.dispose();
    await transaction.commit();
    await attachment.disconnect();
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    console.log(`peer: ${records} records in ${seconds.toFixed(3)} s, ` +
                `${Math.round(records / seconds)} records/s`);
} catch (error) {
    console.error(`peer: ${error.message}`);
    process.exitCode = 1;
} finally {
    await client.dispose();
}
