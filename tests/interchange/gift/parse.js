// Prints the questions that gift-pegjs reads from the GIFT file named on the command line, as JSON.
const parser = require("gift-pegjs");
const fs = require("fs");
process.stdout.write(JSON.stringify(parser.parse(fs.readFileSync(process.argv[2], "utf8"))));
